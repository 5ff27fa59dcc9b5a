#pragma once

#include "engine/core/ChangeVersion.h"

namespace engine {

// Changes whenever a preference store is made or a value of any store is set, changed or deleted, so that
// what was read from a store holds while it stays the same.
using PreferencesVersion = ChangeVersion<struct PreferencesChange>;

}  // namespace engine
