#pragma once
// On a button that offers a rewarded ad: while the player holds a skip-ads pass, shows the
// pass symbol and the claim caption in place of the ad symbol and the watch caption, since a
// held pass grants the reward without an ad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"

class UISkipAdsImage : public eng::Component {
 public:
  eng::Ref<eng::Image> adsImage;  // this object's image when empty
  std::string adsSprite;          // sprite names
  std::string skipAdsSprite;
  eng::Ref<eng::GameObject> watchAdsText;
  eng::Ref<eng::GameObject> claimText;

  void SetSkipAdsImage();

  void OnValidate() override;
  void Awake() override;
  void OnEnable() override { SetSkipAdsImage(); }
  void OnDestroy() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UISkipAdsImage>& t) {
    ENG_FIELD_LIST(t, adsImage, adsSprite, skipAdsSprite, watchAdsText, claimText);
  }
};
