#pragma once

#include "surface/GlDrivers.h"

namespace engine::test {

/// The surfaces pin the drivers themselves; tests that make a context by other means call it.
using engine::keepGlDriversLoaded;

}  // namespace engine::test
