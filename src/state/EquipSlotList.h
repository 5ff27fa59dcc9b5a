#pragma once

// The equip slots of one collection kind (airships, skills, counselors), one value per slot index of the
// kind's slot rules, in slot order:
//   -1  the slot is locked            ("-1" for airships and counselors, Skill_Type LOCK for skills)
//    0  the slot is open and empty    ("0", Skill_Type NULL_)
//   any other value: the item in the slot (airship or counselor key, or the skill's Skill_Type)
// An item sits in at most one slot. The slot value type is the list's element type: std::string for
// airships and counselors (saved as JSON strings), Skill_Type for skills (saved as JSON integers); every
// operation below is one template over both.
//
// Opening a slot has one path for every kind, `equipslot::Unlock`: a locked slot becomes empty, the kind's
// preference counter rises and the analytics event "unlock" is sent. A slot that is not locked (already open,
// holding an item, or outside the list) is refused: nothing counts, nothing is sent, false is returned, so a
// caller that has taken a price can tell that nothing was opened.

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "data/EquipOpenStruct.h"
#include "engine/core/Log.h"
#include "state/SaveJson.h"
#include "state/WriteReadDJsonData.h"

template <class T>
using EquipSlotList = std::vector<T>;

// The three kinds, numbered as the main window's equip strips and the slot-unlock dialog number them.
enum class EquipKind { Skill = 1, Airship = 2, Counselor = 3 };

// What differs between the kinds' slot lists.
struct EquipKindInfo {
    EquipKind kind;
    const char* slotFile;     // the saved slot list
    const char* counterKey;   // preference int: slots opened so far
    const char* label;        // label name of the "unlock" event
    const char* labelPrefix;  // label value = prefix + counter
};

const EquipKindInfo& GetEquipKindInfo(EquipKind kind);

namespace equipslot {

// The slot value of a locked and of an empty slot.
template <class T>
T Locked() {
    if constexpr (std::is_same_v<T, std::string>)
        return "-1";
    else
        return static_cast<T>(-1);
}

template <class T>
T Empty() {
    if constexpr (std::is_same_v<T, std::string>)
        return "0";
    else
        return static_cast<T>(0);
}

// Whether a value names an item (neither locked nor empty).
template <class T>
bool HoldsItem(const T& value) {
    return value != Locked<T>() && value != Empty<T>();
}

// One slot per rule index 0, 1, ... up to the number of rules: empty where `open` is 1, else locked.
template <class T>
EquipSlotList<T> FromRules(const EquipOpenConfig& rules) {
    EquipSlotList<T> slots;
    for (int i = 0; i < static_cast<int>(rules.size()); ++i) {
        const auto rule = rules.find(i);
        slots.push_back(rule != rules.end() && rule->second.open == 1 ? Empty<T>() : Locked<T>());
    }
    return slots;
}

// The kind's saved slot list, or the list built from the rules when there is no readable file (then nothing
// is written until the first change). Returns whether the list came from the file.
template <class T>
bool Load(EquipKind kind, const EquipOpenConfig& rules, EquipSlotList<T>& slots) {
    const char* file = GetEquipKindInfo(kind).slotFile;
    if (const auto text = WriteReadDJsonData::_instance->LoadJsonFromFile(file)) {
        try {
            if (savejson::parseRecord(*text, slots)) return true;
        } catch (const std::exception& e) {
            WriteReadDJsonData::_instance->KeepUnreadable(file, e.what());
        }
    }
    slots = FromRules<T>(rules);
    return false;
}

// Writes the whole list to the kind's slot file and logs "SAVE DATA:" with the JSON text at debug level.
template <class T>
void Save(EquipKind kind, const EquipSlotList<T>& slots) {
    const std::string text = savejson::dump(slots);
    WriteReadDJsonData::_instance->ForceSaveJson(text, GetEquipKindInfo(kind).slotFile);
    engine::Log::debug("SAVE DATA:" + text);
}

// Counts and reports one opened slot of the kind (the untemplated half of Unlock).
void CountUnlock(EquipKind kind);

// Opens slot `idx` when it is locked (see the top of this file). The caller saves and redraws.
template <class T>
bool Unlock(EquipKind kind, EquipSlotList<T>& slots, int idx) {
    if (idx < 0 || idx >= static_cast<int>(slots.size()) || slots[idx] != Locked<T>()) return false;
    slots[idx] = Empty<T>();
    CountUnlock(kind);
    return true;
}

// The locked slots, in slot order, whose rule opens them by conquest (costType 3) once `passedPlanets`
// planets are conquered (costNum <= passedPlanets). A slot without a rule is never opened this way.
template <class T>
std::vector<int> OpenedByConquest(const EquipSlotList<T>& slots, const EquipOpenConfig& rules,
                                  int passedPlanets) {
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const auto rule = rules.find(i);
        if (slots[i] == Locked<T>() && rule != rules.end() && rule->second.costType == 3 &&
            rule->second.costNum <= passedPlanets)
            indices.push_back(i);
    }
    return indices;
}

template <class T>
bool IsEquip(const EquipSlotList<T>& slots, const T& item) {
    return HoldsItem(item) && std::ranges::find(slots, item) != slots.end();
}

template <class T>
bool HaveEquip(const EquipSlotList<T>& slots) {
    return std::ranges::any_of(slots, [](const T& value) { return HoldsItem(value); });
}

template <class T>
bool CanEquip(const EquipSlotList<T>& slots) {
    return std::ranges::find(slots, Empty<T>()) != slots.end();
}

// Puts the item into the first empty slot. False when it already sits in a slot or no slot is empty.
template <class T>
bool Equip(EquipSlotList<T>& slots, const T& item) {
    if (!HoldsItem(item) || IsEquip(slots, item)) return false;
    const auto slot = std::ranges::find(slots, Empty<T>());
    if (slot == slots.end()) return false;
    *slot = item;
    return true;
}

// Empties the slot holding the item. False when no slot holds it.
template <class T>
bool Unload(EquipSlotList<T>& slots, const T& item) {
    if (!HoldsItem(item)) return false;
    const auto slot = std::ranges::find(slots, item);
    if (slot == slots.end()) return false;
    *slot = Empty<T>();
    return true;
}

}  // namespace equipslot
