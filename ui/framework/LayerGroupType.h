#pragma once
// The kind of a layer group: how showing it treats what is already on screen.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(LayerGroupType, std::int32_t, None = -1, Custom = 0, Root = 1, FullScreen = 2, Popup = 3, Notify = 4,
         Fixed = 5)
