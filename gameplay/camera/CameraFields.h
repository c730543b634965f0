#pragma once
// The stored settings of an engine camera, so scene files can place the game's cameras.
#include "engine/core/Camera.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

template <>
struct eng::FieldsOf<eng::Camera> {
  static void Declare(eng::FieldTable<eng::Camera>& t) {
    ENG_FIELD_LIST(t, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, depth, backgroundColor);
  }
};
