/*
 * Runs the gauge through charging, draining and closing by means of tweens. Active starts the
 * charge Yubei, whose completion calls Charged, and that starts the drain Chixu with the loop
 * sound inside it. Deactive may come in either phase: it ends both tweens and both sounds and
 * plays the closing animation, whose end hides the object. Meanwhile update does nothing but move
 * Parent toward the finger.
 */
#include "battle/ContinuousClick.h"

#include <string_view>

#include "battle/ClickLaser.h"
#include "battle/GameContent.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "tutorial/Guide.h"
#include "ui/MusicManager.h"

ContinuousClick* ContinuousClick::_instance = nullptr;

namespace {

constexpr const char* kChargeSound = "音乐音效/音效/点击-激光蓄力";
constexpr const char* kBeamLoopSound = "音乐音效/音效/技能-激光持续";

// Stops a pooled source while it still plays this sound: once a sound is over its source is free, and
// another sound may be playing on it by now.
void StopSound(engine::AudioSource*& source, std::string_view sound) {
    // The pointer is taken by reference and cleared below, so a second stop finds nothing to do.
    if (!source) return;
    if (source->isPlaying() && source->clip() && source->clip()->path == sound) source->stop();
    source = nullptr;
}

}  // namespace

ContinuousClick::~ContinuousClick() {
    if (_instance == this) _instance = nullptr;
}

void ContinuousClick::created() {
    _instance = this;
    TouchAnim = gameObject().getComponent<engine::Animator>();
    Progressbar = engine::componentOf<engine::Image>(FillerStrip_2);
    // Comes after the Image lookup, since SetFill does nothing while Progressbar is null.
    SetFill(0);
    if (engine::GameObject* parent = Parent.get())
        if (engine::GameObject* spark = parent->findChild("电火花")) Dianhuohua = spark->handle();
    // The gauge rests hidden: the end of its closing animation hides it.
    if (TouchAnim) TouchAnim->onStateEnd("TouchEnd", [this] { gameObject().setActive(false); });
}

void ContinuousClick::started() {
    const engine::Template* effect = GameContent::instance ? GameContent::instance->LaserXuli1 : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // If the template or the camera is missing, the handle stays empty and Show passes over it, so
    // the gauge works without the effect.
    if (effect && camera) {
        engine::GameObject& copy =
            engine().instantiate(*effect, &camera->gameObject(), effect->root.localPosition);
        copy.setActive(false);
        LaserXuliEffect = copy.handle();
    }
    gameObject().setActive(false);
}

void ContinuousClick::update(float) {
    engine::GameObject* parent = Parent.get();
    if (!parent) return;
    engine::Transform& rect = parent->transform();
    const glm::vec3 from = rect.position();
    const glm::vec2 finger = engine().input().pointerPosition();
    // Closes 80 percent of the gap each frame: a finger 100 units away is 20 away after one frame
    // and 4 after two. The depth is left as it was.
    const glm::vec2 to = glm::vec2(from) + (finger - glm::vec2(from)) * kFollow;
    rect.setPosition({to, from.z});
}

void ContinuousClick::Active() {
    gameObject().setActive(true);
    Show(LaserXuliEffect, true);
    // Restarts the state from its beginning, even if an earlier press left the animator in it.
    if (TouchAnim) TouchAnim->Play("TouchBegin", 0, 0);
    SetFill(0);
    if (MusicManager::instance) XuliLaser = MusicManager::instance->PlaySoundA(kChargeSound);
    // The fill is linear, so the strip is half full after 1 of the 2 seconds. Deactive kills this
    // tween, which keeps a press released early from reaching Charged.
    Yubei = engine()
                .tweens()
                .value(gameObject(), 0, 1, ClickLaser::XuliTime, [this](float fill) { SetFill(fill); })
                .setEase(engine::Ease::Linear)
                .onComplete([this] { Charged(); });
}

// Reached when the charge runs to its end, which makes it the one place where the drain and the
// spark begin.
void ContinuousClick::Charged() {
    Show(Dianhuohua, true);
    // A full charge answers the long-press tip of the tutorial.
    if (Guide* guide = Guide::_instence; guide && guide->stepNum == Guide::kLongPressTipStep)
        guide->is_onLong = true;
    // The drain runs for the whole beam; its loop sound joins a moment after the charge.
    Chixu = engine().tweens().sequence(gameObject());
    Chixu.append(
        engine()
            .tweens()
            .value(gameObject(), 1, 0, ClickLaser::ChanganLaserTime, [this](float fill) { SetFill(fill); })
            .setEase(engine::Ease::Linear));
    // Inserted at a set time rather than appended, so it runs alongside the drain: the strip
    // empties from 0 to 6 seconds and the loop sound starts at 0.3.
    Chixu.insertCallback(kLoopSoundDelay, [this] {
        if (MusicManager::instance) ChixuLaser = MusicManager::instance->PlaySoundLoop(kBeamLoopSound);
    });
}

// The object stays visible when this returns, because hiding it is left to the end of "TouchEnd".
void ContinuousClick::Deactive() {
    Show(Dianhuohua, false);
    Show(LaserXuliEffect, false);
    if (TouchAnim) TouchAnim->Play("TouchEnd", 0, 0);
    Yubei.kill();
    // Also drops a loop sound that has not started yet: a release 0.1 seconds after the charge
    // must not be followed by the loop at 0.3.
    Chixu.kill();
    StopSound(ChixuLaser, kBeamLoopSound);
    StopSound(XuliLaser, kChargeSound);
}

void ContinuousClick::SetFill(float fill) {
    if (Progressbar) Progressbar->setFillAmount(fill);
}

// An empty handle, or one whose object is gone, is ignored.
void ContinuousClick::Show(const engine::ObjectHandle& object, bool show) {
    if (engine::GameObject* found = object.get()) found->setActive(show);
}
