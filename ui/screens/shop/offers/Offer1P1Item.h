#pragma once
// One reward cell of the 1+1 offer: its amount, and its icon when one is given.
#include <cstdint>

#include "data/config/ConfigField.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Offer1P1Item : public eng::Component {
 public:
  eng::Ref<eng::Text> quantityText;
  eng::Ref<eng::Image> itemImage;

  static void Fields(eng::FieldTable<Offer1P1Item>& t) { ENG_FIELD_LIST(t, quantityText, itemImage); }
  bool WantsUpdate() const override { return false; }
  void SetUpItem(std::int32_t quantity, const AssetAddress& sprite = {});
};
