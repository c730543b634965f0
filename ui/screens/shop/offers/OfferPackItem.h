#pragma once
// One reward line of an offer popup: the amount and the reward's icon, on the line's own
// background image.
#include <cstdint>
#include <string>

#include "data/config/ConfigField.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class OfferPackItem : public eng::Component {
 public:
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::Image> itemIcon;
  eng::Ref<eng::Image> bgImage;

  static void Fields(eng::FieldTable<OfferPackItem>& t) { ENG_FIELD_LIST(t, amountText, itemIcon, bgImage); }
  bool WantsUpdate() const override { return false; }

  // The amount with group separators; the background only when one is given.
  void SetData(std::int32_t amount, const AssetAddress& icon, const AssetAddress& bgSprite);
  // 999, 1.5k, 25k, 1.2M.
  static std::string FormatAmount(std::int32_t amount);
};
