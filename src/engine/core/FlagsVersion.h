#pragma once

#include "engine/core/ChangeVersion.h"

namespace engine {

// Changes whenever a component is enabled or disabled, an object is shown, hidden, destroyed or given
// another tag, a camera is added, or an engine begins or ends, so that what was picked by those flags
// (the main camera) holds while it stays the same.
using FlagsVersion = ChangeVersion<struct FlagsChange>;

}  // namespace engine
