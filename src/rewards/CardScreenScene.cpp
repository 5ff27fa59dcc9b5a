/*
 * Builds the widget tree of a card-opening screen and hands the handles to the OpenBox and
 * OpenBoxHighType components on it. BuildCardScreen creates the chests, the scrolling grid, the
 * card template and the big card, then calls BuildDetailCard for the detail view. Animation
 * lengths are set per state name on the animators, and the end of the host's closing state is
 * hooked to hide the whole screen, which also starts hidden.
 */
#include "rewards/CardScreenScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "rewards/OpenBox.h"
#include "rewards/OpenBoxHighType.h"
#include "ui/Widgets.h"

namespace {

// The lengths of the screen's animations.
constexpr double kShowBox = 0.6;
constexpr double kChestAnimation = 0.6;
constexpr double kCloseAnimation = 0.3;
// The detail card's looks, for qualities 3 and 4.
constexpr int kHighQualities = 2;

engine::GameObject& BuildDetailCard(engine::Engine& engine, engine::GameObject& screen) {
    engine::GameObject& detail = Hidden(ImageWidget(engine, "highTypeGO", screen));
    auto& info = detail.addComponent<OpenBoxHighType>();
    info.goodsTypeImg = ImageWidget(engine, "goodsTypeImg", detail).handle();
    info.lightImg = ImageWidget(engine, "lightImg", detail).handle();
    info.iconImg = ImageWidget(engine, "iconImg", detail).handle();
    info.atkTypeImg = ImageWidget(engine, "atkTypeImg", detail).handle();
    info.typeTxt = TextWidget(engine, "typeTxt", detail).handle();
    info.nameTxt = TextWidget(engine, "nameTxt", detail).handle();
    info.descTxt = TextWidget(engine, "descTxt", detail).handle();
    for (int k = 0; k < kHighQualities; ++k) {
        // Index k stands for quality k + 3: entry 0 is HighType_3 with Light_3, entry 1 is
        // HighType_4 with Light_4. Both lists must stay in step.
        info.goodsTypeList.push_back("TreasureBox_UI/OpenBox/HighType_" + std::to_string(k + 3));
        info.lightList.push_back("TreasureBox_UI/OpenBox/Light_" + std::to_string(k + 3));
    }
    engine::GameObject& close = ButtonWidget(engine, "CloseBtn", detail);
    // Refers to the component itself, so the callback is valid only while detail keeps it; the
    // button is detail's own child.
    close.getComponent<engine::Button>()->onClick([&info] { info.OnClose(); });
    return detail;
}

}  // namespace

engine::GameObject& BuildCardScreen(engine::Engine& engine, engine::GameObject& parent,
                                    engine::Animator& closer, std::string_view closeState) {
    engine::GameObject& screen = Hidden(Widget(engine, "CarPlane", parent));
    screen.addComponent<engine::Animator>().setStateLength("ShowBox", kShowBox);
    auto& deal = screen.addComponent<OpenBox>();
    deal.bt_open = ButtonWidget(engine, "bt_open", screen).handle();
    // Pointers to the chest fields, in the order of chestNames, let one loop fill them: index 1
    // creates the object sp2 and stores its handle in deal.sp2.
    engine::ObjectHandle* chests[] = {&deal.sp1, &deal.sp2, &deal.sp3};
    const char* chestNames[] = {"sp1", "sp2", "sp3"};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject& chest = Hidden(Widget(engine, chestNames[k], screen));
        auto& animator = chest.addComponent<engine::Animator>();
        for (const char* state : {"dakai", "dianji"}) animator.setStateLength(state, kChestAnimation);
        *chests[k] = chest.handle();
    }
    deal.TapTip = TextWidget(engine, "TapTip", screen).handle();

    engine::GameObject& view = Widget(engine, "ScrollView", screen);
    auto& scroll = view.addComponent<engine::ScrollView>();
    engine::GameObject& grid = Widget(engine, "Grid", view);
    scroll.content = grid.handle();
    // The same grid is the scrolled content and OpenBox's _parent, so replacing one means
    // replacing both.
    deal._parent = grid.handle();
    engine::GameObject& bar = Widget(engine, "Scrollbar", view);
    bar.addComponent<engine::Slider>();
    deal.scrollbar = bar.handle();

    engine::GameObject& card = Hidden(ImageWidget(engine, "Card", screen));
    ImageWidget(engine, "图片", card);
    ImageWidget(engine, "攻击类型", card);
    deal._childen = card.handle();

    engine::GameObject& bigCard = Hidden(ImageWidget(engine, "typeImg", screen));
    deal.typeImg = bigCard.handle();
    deal.iconImg = ImageWidget(engine, "iconImg", bigCard).handle();
    deal.atkTypeImg = ImageWidget(engine, "atkTypeImg", bigCard).handle();
    deal.highTypeGO = BuildDetailCard(engine, screen).handle();

    closer.setStateLength(closeState, kCloseAnimation);
    // Captures the handle by value, because the callback runs after this function has returned and
    // its locals are gone.
    closer.onStateEnd(closeState, [handle = screen.handle()] { SetShown(handle, false); });
    return screen;
}
