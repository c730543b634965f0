#pragma once
// A navigation tab and the button that lies over it while the shop holds the player on a
// last-time offer.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/ToggleEffector.h"

struct BlockToggle {
  eng::Ref<ToggleEffector> Toggle;
  eng::Ref<eng::Button> Button;
  ENG_FIELDS(BlockToggle, Toggle, Button)
};
