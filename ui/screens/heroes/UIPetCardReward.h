#pragma once
// One pet of a summon's result: its icon, name, quality and the fragments drawn.
#include <cstdint>

#include "data/config/PetConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIPetCardReward : public eng::Component {
 public:
  eng::Ref<eng::Text> txtName;
  eng::Ref<eng::Text> txtAmount;
  eng::Ref<eng::Image> imgIcon;
  eng::Ref<eng::Image> imgBackground;
  eng::Ref<eng::Text> txtQuality;

  void Setup(const PetData& petData, std::int32_t amount);
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIPetCardReward>& t) {
    ENG_FIELD_LIST(t, txtName, txtAmount, imgIcon, imgBackground, txtQuality);
  }
};
