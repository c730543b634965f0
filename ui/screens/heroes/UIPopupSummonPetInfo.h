#pragma once
// The summon-rates popup: the chance of each pet quality at a summon level, stepping through
// the configured levels.
#include <cstdint>
#include <vector>

#include "data/config/PetConfigSO.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"

class UIPopupSummonPetInfo : public LayerBase {
 public:
  eng::Ref<eng::Text> levelTxt;
  eng::Ref<eng::Button> nextBtn;
  eng::Ref<eng::Button> prevBtn;
  eng::Ref<eng::Text> commonRateTxt;
  eng::Ref<eng::Text> rareRateTxt;
  eng::Ref<eng::Text> epicRateTxt;
  eng::Ref<eng::Text> legendaryRateTxt;

  std::int32_t shownSummonLevel = 1;
  // A copy of the configured rows (content updates replace the table while the popup is open).
  std::vector<PetSummonData> summonDatas;

  void Awake() override;
  void OnDestroy() override;
  void InitData() override;
  void UpdateUI();
  void OnNextLevel();
  void OnPrevLevel();

  static void Fields(eng::FieldTable<UIPopupSummonPetInfo>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, levelTxt, nextBtn, prevBtn, commonRateTxt, rareRateTxt, epicRateTxt, legendaryRateTxt);
  }

 private:
  eng::Text* RateText(PetQuality q) const;
  eng::UIEvent<>::Handle nextHandle_ = 0, prevHandle_ = 0;
};
