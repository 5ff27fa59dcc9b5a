#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "state/SaveJson.h"
#include "state/WriteReadDJsonData.h"

// Saves a state manager's record as its whole file and logs "SAVE DATA:" with the JSON text at debug level.
template <class T>
void SaveLogged(std::string_view file, const T& record) {
    const std::string text = savejson::dump(record);
    WriteReadDJsonData::_instance->ForceSaveJson(text, file);
    engine::Log::debug("SAVE DATA:" + text);
}
