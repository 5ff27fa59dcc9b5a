#pragma once

#include <iosfwd>

#include "engine/core/Engine.h"

// Loads every design table through the game's own start-up, against a fresh temporary data folder so no
// save is touched; prints "<resource>: <rows> rows" per table and, for a table that failed, its resource,
// row and attribute. Returns the exit code: 0 when every table loaded.
int RunDataCheck(engine::EngineSettings settings, std::ostream& out);
