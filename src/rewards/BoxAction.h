#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The main screen's chest queue: the toggle that slides the list of chest icons open and closed, and the
// count of owned chests, refreshed each frame of a fight's later stages.
class BoxAction : public engine::Component {
public:
    static BoxAction* _instance;
    static constexpr float kClosedY = 820;
    static constexpr float kSlideSpeed = 820;  // units a second

    engine::ObjectHandle onButton;    // Button, Image: the toggle
    std::string boxNormalImg;         // the toggle's closed look
    std::string boxSelectImg;         // its open look
    engine::ObjectHandle boxNum;      // Text: the number of owned chests
    engine::ObjectHandle listParent;  // the sliding list; its children are the chest icons
    engine::ObjectHandle listGO;      // the list's visible container
    // The list's rows: cell height and vertical spacing of its grid.
    float cellHeight = 80;
    float spacingY = 5;
    int lastCount = 0;
    int _maxItemCount = 10;
    bool _btnIsSelect = true;  // the list is open

    ~BoxAction() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // The toggle's press: ignored while a chest flies in.
    void OnButton();
    void SetShow(bool show);
    // Keeps the open or closed state; the list slides to its place for the current count.
    void RefreshList();
    void HideList();
    void SetListShow(bool open);
    void SetListStateNow(bool open);

private:
    void SetButtonState(bool open);
    // Icons from the eleventh on are hidden; the first child is left as it is.
    void RefreshBoxEnable();
    // The grid of the list: its icons in rows, each pressable where it lies on the screen.
    void LayOutRows();
    float TargetY(bool open) const;
    void SetToggleInteractable(bool interactable);
};
