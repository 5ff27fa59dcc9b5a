/*
 * Holds the fixed data of each equip kind and uses it to count and report slot openings.
 */
#include "state/EquipSlotList.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "platform/SDKFuc.h"

namespace {

// The prefix digits differ from the EquipKind numbers: Skill is 1 in the enum but "2:" in the
// event.
constexpr std::array<EquipKindInfo, 3> kEquipKinds{{
    {EquipKind::Skill, "SkillEquipJsonData.json", "SkillUpCount", "skill", "2:"},
    {EquipKind::Airship, "DFEquipJsonData.json", "DFUpCount", "airship", "1:"},
    {EquipKind::Counselor, "CounselorEquipJsonData.json", "counselorUpCount", "counselor", "3:"},
}};

}  // namespace

const EquipKindInfo& GetEquipKindInfo(EquipKind kind) {
    for (const auto& info : kEquipKinds)
        if (info.kind == kind) return info;
    // Reached only by a value cast from outside the enum.
    throw std::invalid_argument("unknown equip kind " + std::to_string(static_cast<int>(kind)));
}

namespace equipslot {

void CountUnlock(EquipKind kind) {
    const auto& info = GetEquipKindInfo(kind);
    auto& prefs = engine::Engine::current().prefs();
    const int count = prefs.getInt(info.counterKey) + 1;  // 1 at the first opening
    // The counter is stored even when no SDK exists to report it. A fourth skill slot stores 4 and
    // sends "skill" with "2:4".
    prefs.setInt(info.counterKey, count);
    if (SDKFuc::instance)
        SDKFuc::instance->LogEvent("unlock", {{info.label, info.labelPrefix + std::to_string(count)}});
}

}  // namespace equipslot
