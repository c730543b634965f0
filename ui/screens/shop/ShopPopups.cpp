/*
 * Connects the ads introduction's two buttons to the layer manager: one closes the current layer
 * group, the other opens the shop at its remove-ads tab. Both do nothing when no layer manager
 * exists.
 */
#include "ui/screens/shop/ShopPopups.h"

#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/shop/UIShopTab.h"

void UIPopupAdsIntroduction::Fields(eng::FieldTable<UIPopupAdsIntroduction>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, playWithAdsButton, noAdsOfferButton);
}

void UIPopupAdsIntroduction::Start() {
  if (playWithAdsButton) playWithAdsButton->onClick.AddListener(this, [this] { OnPlayWithAds(); });
  if (noAdsOfferButton) noAdsOfferButton->onClick.AddListener(this, [this] { OnNoAdsOffer(); });
}

void UIPopupAdsIntroduction::OnDestroy() {
  // Clears every listener on the button, not just the one added in Start, so anything else
  // attached to it is dropped too.
  if (playWithAdsButton) playWithAdsButton->onClick.RemoveAllListeners();
  if (noAdsOfferButton) noAdsOfferButton->onClick.RemoveAllListeners();

}

void UIPopupAdsIntroduction::OnPlayWithAds() {
  if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
}

// The bottom bar is updated from the callback given to ShowShopLayer, so the tab change is tied to
// the shop's opening and not to the click.
void UIPopupAdsIntroduction::OnNoAdsOffer() {
  LayerManager* layers = LayerManager::Existing();
  if (!layers) return;
  // The shop tab shows as selected without running its own opening.
  layers->ShowShopLayer(UIShopTab::RemoveAds, [](LayerGroup&) { GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Shop, false); });
}
