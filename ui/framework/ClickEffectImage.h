#pragma once
// One graphic tinted by a press effect, with its resting and pressed colours.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Graphic.h"

struct ClickEffectImage {
  eng::Ref<eng::Graphic> Image;
  eng::Color NormalColor = eng::Color::white();
  eng::Color PressColor = eng::Color::white();
  static void Fields(eng::FieldTable<ClickEffectImage>& t) { ENG_FIELD_LIST(t, Image, NormalColor, PressColor); }
};

// The same pair of colours without a graphic, kept for designers' presets.
struct ColorEffectBlock {
  eng::Color NormalColor = eng::Color::white();
  eng::Color PressColor = eng::Color::white();
  ENG_FIELDS(ColorEffectBlock, NormalColor, PressColor)
};
