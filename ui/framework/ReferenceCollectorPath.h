#pragma once
// The path both reference collectors give a collected object: the names from below the
// collector's object down to it, joined by "/" (the collector's own name is not part of it;
// for the collector's own object the walk never meets it and runs from the scene's top).
#include <string>

#include "engine/core/Transform.h"

namespace Game::Utilities {
std::string CollectorObjectPath(const eng::Transform* collector, const eng::Transform* t);
}  // namespace Game::Utilities
