#pragma once
// The refill popup: one heart for a rewarded ad or for Cash. It shows the hearts, the next
// heart's countdown, the full text or the infinite countdown; the buy buttons stay available
// at full hearts, so a purchase may lift the count above the maximum.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/RewardItemSO.h"
#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/currency/PopupRefillHeartData.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

class UIPopupRefillHeartLayer : public LayerBase, public ILayerData<PopupRefillHeartData> {
 public:
  static constexpr const char* AdPlacement = "ad_popup_energy";

  // The heart table; the first loaded one when unset.
  std::shared_ptr<HeartConfigSO> heartConfig;
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> heartCountText;
  eng::Ref<eng::Text> timeRecoverText;
  eng::Ref<eng::Text> goldCostText;
  eng::Ref<eng::Button> goldButton;
  eng::Ref<eng::Button> watchAdButton;
  eng::Ref<eng::GameObject> heartAmountGO;
  eng::Ref<eng::GameObject> infiniteHeartGO;
  eng::Ref<eng::Button> continueButton;
  eng::Ref<eng::GameObject> buttonsGO;
  eng::Ref<eng::GameObject> textFullHeartGO;
  eng::Ref<eng::GameObject> timeRecoverGO;
  eng::Ref<eng::GameObject> textNextLiveGO;
  // Buttons that close the popup.
  std::vector<eng::Ref<eng::Button>> closeButtons;
  // The data it was opened with.
  PopupRefillHeartData layerData;

  static void Fields(eng::FieldTable<UIPopupRefillHeartLayer>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData(PopupRefillHeartData data) override;

  void Refresh();
  void OnWatchAdClicked();
  void OnBuyWithCashClicked();
  void OnCountdown(const std::string& text, bool isInfinite);

  std::int32_t Price() const;
  // The Cash button does something: enough Cash, or a shop to get more from.
  bool CanBuyWithCash() const;

 private:
  std::shared_ptr<HeartConfigSO> Config() const;
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
};
