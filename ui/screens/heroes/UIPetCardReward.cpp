/*
 * Fills one card from a pet's config data and an amount; the background and quality name come from
 * the config table, looked up by the pet's quality.
 */
#include "ui/screens/heroes/UIPetCardReward.h"

#include <string>

#include "framework/shell/TextUtility.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPetCardReward::Setup(const PetData& petData, std::int32_t amount) {
  if (eng::Text* name = txtName.Get()) name->SetText(TextUtility::GetI2(petData.NameI2));
  if (eng::Image* icon = imgIcon.Get(); icon && petData.Icon.IsSet()) icon->SetSprite(petData.Icon.Address);
  if (eng::Text* count = txtAmount.Get()) count->SetText(std::to_string(amount));
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  const PetQualityConfig* quality = table ? table->GetQualityConfig(petData.Quality) : nullptr;
  // Without a quality row the name, icon and amount set above still stand.
  if (!quality) return;
  if (eng::Image* bg = imgBackground.Get(); bg && quality->CardSummonBackGround.IsSet())
    bg->SetSprite(quality->CardSummonBackGround.Address);
  if (eng::Text* q = txtQuality.Get()) q->SetText(TextUtility::GetI2(quality->NameI2));
}
