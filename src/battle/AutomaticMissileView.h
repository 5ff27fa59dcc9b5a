#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
}
struct DFDataStruct;

// One item of the automatic-missile side list: an equipped airship kind's picture, frame, attack-type
// badge and the fill of its launcher's period. Its parts are the children "sprite", "progress", "typeImg",
// "atkType" and "equipImg" of its object, found when it is created, so a copy finds its own.
class AutomaticMissileView : public engine::Component {
public:
    static constexpr const char* kEquipState = "ShowEquipAni";

    engine::Image* sprite = nullptr;
    engine::Image* progress = nullptr;
    engine::Image* typeImg = nullptr;
    engine::Image* atkType = nullptr;
    engine::Image* equipImg = nullptr;
    std::string key;
    int level = 0;
    float record_time = 0;  // seconds into the launcher's period
    float used_cd = 0;      // the launcher's period

    void created() override;
    // Shows the kind of (key, level) and the launcher's progress.
    void SetData();
    void EquipAni();

    std::shared_ptr<Component> clone() const override;

private:
    // The kind whose pictures are shown, so a refresh of the same kind only moves the fill.
    std::string shownKey_;
    int shownLevel_ = 0;
};
