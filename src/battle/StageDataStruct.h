#pragma once

// The autosaved progress of the fight on the planet in use, under the preference "StageData".
struct StageDataStruct {
    int stage = 0;
    int shieldLevel = 0;
    float shieldNum = 0;
    float healthNum = 0;
    float reSoldier = 0;
    float lastTime = 0;
};
