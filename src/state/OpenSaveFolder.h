#pragma once

#include <string>
#include <variant>

#include "engine/files/DataFolderLock.h"
#include "engine/core/Engine.h"

// What a run does with its data folder before the game starts: takes the folder's lock (one program at a
// time), removes the unfinished writes a killed run left, and checks that the save key is usable and opens
// the saves there (SaveKeyCheck). The lock to hold while the game runs, or why the game must not start;
// nothing in the folder is moved then.
std::variant<engine::DataFolderLock, std::string> OpenSaveFolder(const engine::EngineSettings& settings);
