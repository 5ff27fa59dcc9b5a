/*
 * Animates the loading screen with two independent timers: one fills the bar a single time, the
 * other cycles the dots behind the loading text.
 */
#include "ui/Loading.h"

#include "data/ReadTextConfig.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void Loading::started() {
    // The texts cannot change while the screen shows: they are read once.
    if (const ReadTextConfig* texts = ReadTextConfig::_instance) {
        loading_ = texts->GetText("UI", "loading");
        tip_ = texts->GetText("UI", "loading2");
    }
}

void Loading::update(float deltaTime) {
    // The frame that passes the limit still sets the bar, so it ends full: 4.99 s plus a 0.02 s
    // frame gives 5.01 / 5 = 1.002.
    if (time_01 <= kFillSeconds) {
        time_01 += deltaTime;
        if (auto* bar = engine::componentOf<engine::Image>(schedule))
            bar->setFillAmount(time_01 / kFillSeconds);
    }
    time_02 += deltaTime;
    // The frame that passes 0.9 s resets the timer and shows no dots.
    const char* dots = "";
    if (time_02 < 0.3f)
        dots = ".";
    else if (time_02 <= 0.6f)
        dots = "..";
    else if (time_02 <= 0.9f)
        dots = "...";
    else
        time_02 = 0;
    if (auto* text = engine::componentOf<engine::Text>(loadtext)) {
        text->text.assign(loading_);
        text->text.append(dots);
    }
    if (auto* text = engine::componentOf<engine::Text>(loadtext2)) text->text.assign(tip_);
}
