#pragma once
// The shop's small popups. The ads introduction tells the player that ads start now and
// offers the way to the shop's remove-ads section; the others only hold shop cards (set in
// their templates) and close through their close buttons.
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"

class UIPopupAdsIntroduction : public LayerBase {
 public:
  eng::Ref<eng::Button> playWithAdsButton;
  eng::Ref<eng::Button> noAdsOfferButton;

  static void Fields(eng::FieldTable<UIPopupAdsIntroduction>& t);
  void Start() override;
  void OnDestroy() override;
  void OnPlayWithAds();
  void OnNoAdsOffer();
};

class UIPopupRemoveAds : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIPopupRemoveAds>& t) { t.Base<LayerBase>(); }
};

class UIPopupBuyChallengeToken : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIPopupBuyChallengeToken>& t) { t.Base<LayerBase>(); }
};

class UIPopupChallengeTicketShop : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIPopupChallengeTicketShop>& t) { t.Base<LayerBase>(); }
};
