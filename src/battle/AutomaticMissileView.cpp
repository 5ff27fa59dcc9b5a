/*
 * Turns a kind and its launcher times into the pictures and fill of one list item. The part images
 * are looked up once at creation, and SetData then swaps the pictures when the kind has changed
 * and moves the fill each time. A copy takes over the kind alone and looks up its own parts.
 */
#include "battle/AutomaticMissileView.h"

#include "data/ReadDFData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Image.h"

namespace {

engine::Image* Part(const engine::GameObject& item, const char* name) {
    const engine::GameObject* part = item.findChild(name);
    return part ? part->getComponent<engine::Image>() : nullptr;
}

void SetSprite(engine::Image* image, std::string sprite) {
    if (image) image->sprite = std::move(sprite);
}

}  // namespace

void AutomaticMissileView::created() {
    sprite = Part(gameObject(), "sprite");
    progress = Part(gameObject(), "progress");
    typeImg = Part(gameObject(), "typeImg");
    atkType = Part(gameObject(), "atkType");
    equipImg = Part(gameObject(), "equipImg");
}

void AutomaticMissileView::SetData() {
    // The shown pair is stored once a row is found, so with no table or row the old pictures stay
    // and the next refresh tries again.
    if (key != shownKey_ || level != shownLevel_) {
        if (const DFDataStruct* row =
                ReadDFData::_instance ? ReadDFData::_instance->GetData(key, level) : nullptr) {
            shownKey_ = key;
            shownLevel_ = level;
            SetSprite(typeImg, "TreasureBox_UI/Character/0_" + std::to_string(row->Type));
            SetSprite(atkType, "TreasureBox_UI/AtkType/" + std::to_string(row->ATKType));
            SetSprite(sprite, "TreasureBox_UI/Airship/" + key);
        }
    }
    // A period of zero empties the fill instead of dividing by it; 1.5 s into a 6 s period gives
    // 0.25.
    if (progress) progress->setFillAmount(used_cd > 0 ? record_time / used_cd : 0.0f);
}

void AutomaticMissileView::EquipAni() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play(kEquipState, 0, 0);
}

std::shared_ptr<engine::Component> AutomaticMissileView::clone() const {
    auto copy = std::make_shared<AutomaticMissileView>();
    copy->key = key;
    copy->level = level;
    return copy;
}
