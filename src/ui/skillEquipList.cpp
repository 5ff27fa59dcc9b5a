#include "ui/skillEquipList.h"

#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"

namespace {

constexpr double kEquipEffectDelay = 0.2;

// The kind's slot values as text, and whether an owned item of the kind is in no slot.
struct KindSlots {
    std::vector<std::string> values;
    bool haveUnequipped = false;
};

KindSlots ReadKind(int type) {
    switch (type) {
        case 1:
            if (const auto* skills = ReadSkillManage::_instance) {
                KindSlots kind{{}, skills->HaveSkillNoEquip()};
                for (const auto slot : skills->_skillEquipList) kind.values.push_back(std::to_string(slot));
                return kind;
            }
            return {};
        case 2:
            if (const auto* airships = UnlockDFManager::_instance)
                return {airships->dFEquipDataStructs, airships->HaveDFNoEquip()};
            return {};
        case 3:
            if (const auto* counselors = ReadCounselorManage::_instance)
                return {counselors->_counselorEquipList, counselors->HaveCounselorNoEquip()};
            return {};
        default:
            return {};
    }
}

}  // namespace

void skillEquipList::RefreshShow() {
    const auto values = ReadKind(type).values;
    items.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        items[i].idx = static_cast<int>(i);
        items[i].type = type;
        items[i].value = values[i];
    }
    CheckEquipEffect();
}

void skillEquipList::CheckEquipEffect() {
    invoke("CheckEquipEffect", kEquipEffectDelay, [this] {
        const bool haveUnequipped = ReadKind(type).haveUnequipped;
        for (auto& item : items) item.canEquip = item.value == "0" && haveUnequipped;
    });
}
