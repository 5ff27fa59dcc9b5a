#pragma once

#include <string>

#include "state/SaveJson.h"

// The social-login profile, kept as its JSON text under the preference "FBuser".
struct UserDataStruct {
    std::string nickname;
    std::string email;
    std::string picURL;
    std::string picLocalPath;
    std::string language;
    std::string country;
};

SAVE_JSON_RECORD(UserDataStruct, nickname, email, picURL, picLocalPath, language, country)
