/*
 * Shows the quality chances for one summon level and lets the player step to its neighbours.
 * InitData starts from the player's own level, or 1 without a save record, and copies the
 * configured rows. The two step methods change shownSummonLevel by one and call UpdateUI, which
 * redraws everything from that number and the copied rows.
 */
#include "ui/screens/heroes/UIPopupSummonPetInfo.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextFormat.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPopupSummonPetInfo::Awake() {
  if (eng::Button* b = nextBtn.Get()) nextHandle_ = b->onClick.AddListener(this, [this] { OnNextLevel(); });
  if (eng::Button* b = prevBtn.Get()) prevHandle_ = b->onClick.AddListener(this, [this] { OnPrevLevel(); });
}

void UIPopupSummonPetInfo::OnDestroy() {
  // The buttons are resolved again here because they may already be gone when the popup is
  // destroyed.
  if (eng::Button* b = nextBtn.Get()) b->onClick.RemoveListener(nextHandle_);
  if (eng::Button* b = prevBtn.Get()) b->onClick.RemoveListener(prevHandle_);
}

void UIPopupSummonPetInfo::InitData() {
  LayerBase::InitData();
  const auto& record = DataManager::PlayerData;
  shownSummonLevel = record && record->PetData ? record->PetData->SummonLevel : 1;
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  summonDatas = table ? table->SummonDatas : std::vector<PetSummonData>{};
  UpdateUI();
}

// Returns null for a quality outside the four cases or for an unbound label; UpdateUI skips both.
eng::Text* UIPopupSummonPetInfo::RateText(PetQuality q) const {
  switch (q) {
    case PetQuality::Common: return commonRateTxt.Get();
    case PetQuality::Rare: return rareRateTxt.Get();
    case PetQuality::Epic: return epicRateTxt.Get();
    case PetQuality::Legendary: return legendaryRateTxt.Get();
  }
  return nullptr;
}

void UIPopupSummonPetInfo::UpdateUI() {
  if (eng::Text* level = levelTxt.Get()) level->SetText(eng::TextFormat::Composite("Lv.{0}", {shownSummonLevel}));
  for (const PetSummonData& row : summonDatas) {
    // Rows are matched by their Level value, not by their index.
    if (row.Level != shownSummonLevel) continue;
    // A row may list only some qualities, so the labels are cleared first. With rates for Common
    // 70 and Rare 30, Epic and Legendary read "0" instead of keeping the previous level's figures.
    for (PetQuality q : {PetQuality::Common, PetQuality::Rare, PetQuality::Epic, PetQuality::Legendary})
      if (eng::Text* t = RateText(q)) t->SetText("0");
    for (const PetSummonRate& rate : row.SummonRates)
      if (eng::Text* t = RateText(rate.Quality)) t->SetText(eng::TextFormat::Composite("{0}%", {rate.Value}));
    break;
  }
  const bool any = !summonDatas.empty();
  // The first and last rows serve as the limits, so the rows must be in ascending level order.
  // With levels 1 to 10, level 10 hides the next button and level 1 hides the previous one.
  if (eng::Button* b = nextBtn.Get()) b->gameObject()->SetActive(any && shownSummonLevel < summonDatas.back().Level);
  if (eng::Button* b = prevBtn.Get()) b->gameObject()->SetActive(any && summonDatas.front().Level < shownSummonLevel);
}

void UIPopupSummonPetInfo::OnNextLevel() {
  // The limit is tested again because this method is public and can be called without the button.
  if (summonDatas.empty() || shownSummonLevel >= summonDatas.back().Level) return;
  shownSummonLevel += 1;
  UpdateUI();
}

void UIPopupSummonPetInfo::OnPrevLevel() {
  if (shownSummonLevel <= 1) return;
  shownSummonLevel -= 1;
  UpdateUI();
}
