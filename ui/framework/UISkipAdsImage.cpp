/*
 * Picks one sprite and one of two captions from the player's pass count, on enable and on each
 * pass change signalled between Awake and OnDestroy.
 */
#include "ui/framework/UISkipAdsImage.h"

#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"

namespace {

int SkipAdsPasses() {
  const auto& data = DataManager::PlayerData;
  // Absent player data or currency data counts as zero passes, so the ad look is shown.
  return data && data->Currency ? data->Currency->SkipAds : 0;
}

}  // namespace

void UISkipAdsImage::OnValidate() {
  if (!adsImage) adsImage = gameObject()->GetComponent<eng::Image>();
}

void UISkipAdsImage::Awake() {
  // The handler is owned by this component: it goes with it.
  GameEventBus::OnSkipAdsChange.Add(this, &UISkipAdsImage::SetSkipAdsImage);
}

void UISkipAdsImage::OnDestroy() { GameEventBus::OnSkipAdsChange.Remove(this, &UISkipAdsImage::SetSkipAdsImage); }

void UISkipAdsImage::SetSkipAdsImage() {
  const bool hasPass = SkipAdsPasses() >= 1;
  if (eng::Image* image = adsImage.Get()) image->SetSprite(hasPass ? skipAdsSprite : adsSprite);
  eng::GameObject* watch = watchAdsText.Get();
  eng::GameObject* claim = claimText.Get();
  // The captions switch only as a pair; with one missing, the other keeps its state.
  if (watch && claim) {
    watch->SetActive(!hasPass);
    claim->SetActive(hasPass);
  }
}
