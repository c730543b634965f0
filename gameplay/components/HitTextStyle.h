#pragma once
// How the flying damage text of a hit looks when its attacker asks for a style. Designers set
// one up and attackers share it by reference.
#include "engine/math/Color.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/sprite/Sprite.h"

struct HitTextStyle {
  eng::Color TextColor{1.f, 1.f, 1.f, 1.f};
  float FontSize = 0.f;
  eng::AssetRef<eng::Sprite> Icon;
  float IconScale = 1.f;

  static void Fields(eng::FieldTable<HitTextStyle>& t) { ENG_FIELD_LIST(t, TextColor, FontSize, Icon, IconScale); }
};
