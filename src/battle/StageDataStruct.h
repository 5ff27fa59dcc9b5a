#pragma once

#include <optional>
#include <string>
#include <string_view>

// The autosaved progress of the fight on the planet in use, under the preference "StageData".
struct StageDataStruct {
    int stage = 0;  // a Stage_Type value
    int shieldLevel = 0;
    float shieldNum = 0;
    float healthNum = 0;
    float reSoldier = 0;
    float lastTime = 0;
    int planetId = 0;  // the planet fought; 0 in records written before the key existed
};

// The record as a JSON object, its keys in the field order above.
std::string StageDataToJson(const StageDataStruct& record);
// Every field the same, bit for bit: the two give the same text (a float compared by value would take -0
// for 0, which is written otherwise).
bool SameStageData(const StageDataStruct& a, const StageDataStruct& b);
// The record of a saved text: any JSON numbers are taken, other keys ignored and missing ones read 0.
// Nothing for an empty text, a text that is not JSON, or one that is not such an object.
std::optional<StageDataStruct> StageDataFromJson(std::string_view text);
