#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

// The conquest map over the main screen: the galaxy layer with one galaxy's planets, the close-up of a
// tapped planet with its conquer button, the touch blocker that keeps taps out while the map animates,
// and the occupation halo. Opened after a victory on the conquered planet's galaxy; the conquer button
// starts the next fight and closes the map.
class Galaxy3D : public engine::Component {
public:
    static Galaxy3D* _instance;
    static constexpr float kCanvasSize = 2048.0f;
    static constexpr float kZoomTime = 1.1f;    // into a tapped planet
    static constexpr float kLayerReady = 0.4f;  // the close-up's opening
    static constexpr float kNewLinksAt = 1.5f;  // after the opening

    int galaxyID = 0;
    int planentID = 0;
    bool isConquer = false;
    bool isAniFinish = false;
    float startScale = 1.0f;
    float endScale = 1.0f;
    glm::vec2 contentPivot{0.5f};  // of galaxyContent, in canvas units
    std::array<glm::vec4, 2> haloColorList{glm::vec4{1.0f, 0.85f, 0.2f, 1.0f},
                                           glm::vec4{0.3f, 0.8f, 1.0f, 1.0f}};

    engine::ObjectHandle galaxyLayer;
    engine::ObjectHandle galaxyContent;  // holds the galaxy roots; its local position is its pivot's place
    engine::ObjectHandle planetLayer;    // Animator
    engine::ObjectHandle maskTouch;
    engine::ObjectHandle blackMask;                                            // Image
    engine::ObjectHandle halo;                                                 // Image
    engine::ObjectHandle galaxyName, conquerStateTxt, conquerProgressTxt;      // Text
    engine::ObjectHandle planetsName, alienName, coinOutPut, passedEffect;     // Text
    engine::ObjectHandle bt_galaxyClose, conquerBtn, bt_close, nextGalaxyBtn;  // Button
    engine::ObjectHandle plantObject;
    engine::ObjectHandle alienObject;
    engine::ObjectHandle alienParent;

    ~Galaxy3D() override;
    void created() override;

    void ShowLayer(int _galaxyID, int planetID, bool pass);
    void Close();
    void OnClose();
    void ConquerPlanent();
    void NextGalaxy();
    void SetMaskTouchEnable(bool enable);
    bool MaskTouchEnabled() const;
    void PlayOccupyAni();
    // Whether a tap on a planet of the galaxy layer acts now.
    bool CanTapPlanet() const;
    void ShowPlanetInfo(int id, int key, engine::GameObject& selectGo);
    void HidePlanetLayerLayer(bool resetPos, bool runPath);
    void ResetLayer();
    void SetGalaxyData(int galaxy);
    void SetData(int id);
    // A growing link line takes the content from centring its start towards centring its end.
    void FollowLine(glm::vec3 fromPlace, glm::vec3 toPlace, float v);
    void CentreContent();
    bool isShowing() const;
    bool planetLayerReady() const { return isAniFinish; }

private:
    void ShowPlanetLayerLayer(int id);
    void CreatAlien(int id);
    // Moves the content's pivot to the canvas point, keeping the content where it is on screen.
    void SetPivot(glm::vec2 pivot);
    void StopTweens();
    engine::Sequence opening_;
    bool zooming_ = false;
};
