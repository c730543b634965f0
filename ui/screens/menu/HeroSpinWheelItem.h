#pragma once
// One slot of the hero wheel's grid: its selection border and background.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class Image;
}

class HeroSpinWheelItem : public eng::Component {
 public:
  eng::Ref<eng::Image> selectionBorder;
  eng::Ref<eng::Image> heroBackground;

  static void Fields(eng::FieldTable<HeroSpinWheelItem>& t);
  bool WantsUpdate() const override { return false; }

  void EnableSelectionBorder(bool on);
  bool SelectionBorderShown() const;
  void SetHeroBackground(const std::string& sprite);
  // The winner's blink is the wheel's own; the slot has nothing to add.
  void BlinkBackgroundEffect() {}
};
