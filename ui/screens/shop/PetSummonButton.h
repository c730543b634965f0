#pragma once
// The summon button of the pet panel: pays with pet eggs (or gems when the eggs are short),
// draws pet fragments by the player's summon level, adds summon points that raise the level,
// saves once, and shows the summon result popup.
#include <cstdint>
#include <map>
#include <optional>

#include "data/config/PetConfigSO.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/NotifyScaleAnim.h"

class PetSummonButton : public ButtonBase {
 public:
  std::int32_t eggCost = 10;
  float fragmentMultiplier = 1.f;
  std::int32_t DiamondCost = 100;
  eng::Ref<eng::Text> txtEggSpent;
  eng::Ref<eng::Text> txtEggStatus;
  eng::Ref<NotifyScaleAnim> notifyScaleAnim;

  void Awake() override;
  void OnDestroy() override;
  void OnButtonClicked() override;
  void RefreshUI();

  // The fragments one summon gives: floor(multiplier x eggs per summon), in single precision.
  std::int32_t FragmentCount() const;

  // A quality drawn by the row's weights over the qualities that have pets in the table; the
  // row's last rate when the walk picks none; nothing for a row without rates.
  static std::optional<PetQuality> DrawQuality(const PetConfigSO& table, const PetSummonData& row);
  // n pets drawn (pet id -> count): a uniform pet of the drawn quality, or of the whole table
  // when that quality has none. Empty for an empty table.
  static std::map<std::int32_t, std::int32_t> DrawPets(const PetConfigSO& table, const PetSummonData& row,
                                                      std::int32_t n);

  static void Fields(eng::FieldTable<PetSummonButton>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, eggCost, fragmentMultiplier, DiamondCost, txtEggSpent, txtEggStatus, notifyScaleAnim);
  }
};
