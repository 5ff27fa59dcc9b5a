#pragma once

#include "engine/core/ChangeVersion.h"

namespace engine {

// Changes whenever an object with components or children changes parent, in any engine, so that what
// was looked up along a chain of parents holds while it stays the same.
using StructureVersion = ChangeVersion<struct StructureChange>;

}  // namespace engine
