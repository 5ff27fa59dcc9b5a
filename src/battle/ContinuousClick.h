#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
}  // namespace engine

// The long-press gauge of the interface: it charges while the finger is held, then drains while the beam
// fires. It follows the finger while shown, and rests hidden.
class ContinuousClick : public engine::Component {
public:
    static ContinuousClick* _instance;
    static constexpr float kFollow = 0.8f;          // share of the way to the finger moved each frame
    static constexpr double kLoopSoundDelay = 0.3;  // after the charge, before the beam's loop sound

    // Set in the scene before the gauge is created.
    engine::ObjectHandle Parent;         // the gauge's rectangle, which follows the finger
    engine::ObjectHandle FillerStrip_2;  // the strip whose Image is the progress bar

    engine::Animator* TouchAnim = nullptr;  // the gauge's own animator
    engine::Image* Progressbar = nullptr;   // fill 0..1 is the gauge
    engine::ObjectHandle Dianhuohua;        // the spark, child "电火花" of Parent
    engine::ObjectHandle LaserXuliEffect;   // the charge effect in front of the camera
    engine::Tween Yubei;                    // the charge
    // The drain, with the beam's loop sound starting in it: one handle, so that ending the gauge stops both.
    engine::Sequence Chixu;
    engine::AudioSource* ChixuLaser = nullptr;  // the beam's loop sound while it plays
    engine::AudioSource* XuliLaser = nullptr;   // the charge sound while it plays

    ~ContinuousClick() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // Shows the gauge and starts charging.
    void Active();
    // Stops charging or draining and ends the gauge.
    void Deactive();

private:
    void Charged();
    void SetFill(float fill);
    static void Show(const engine::ObjectHandle& object, bool show);
};
