#pragma once
// The names of the gameplay camera's states, how a state change moves the camera, and which
// of the scene's cameras is shown.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(CameraStateName, std::int32_t, TrackPreview = 0, Waiting = 1, FollowPlayer = 2, Finish = 3,
         FollowPlayerBeforeWin = 4, LoseState = 5)
ENG_ENUM(TransitionMode, std::int32_t, Instant = 0, Smooth = 1)
ENG_ENUM(CameraPlacement, std::int32_t, None = 0, CameraFollow = 1, CameraShopHero = 2, WheelCamera = 3, PetCamera = 4)
