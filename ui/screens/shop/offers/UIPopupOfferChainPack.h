#pragma once
// The special offer's popup: a scrolling list of its steps, a slider of the steps claimed, the
// window's countdown and a preview of the last step's rewards. Steps are claimed in order; a
// free one with a tap, a paid one by buying its product. After the window closes the chain
// can still be finished, but closing the popup then asks once whether to let it go.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/OfferChainPackConfigSO.h"
#include "engine/async/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/shop/offers/OfferChainItem.h"

class UIPopupSpecialOfferPack : public LayerBase {
 public:
  static constexpr float ScrollStartDelay = 0.3f;
  static constexpr float ScrollSettleDelay = 0.1f;
  static constexpr float ScrollDuration = 0.5f;
  static constexpr float ScrollViewportOffset = 0.2f;
  static constexpr float CountdownIntervalSeconds = 1.f;
  static constexpr double CountdownEndThresholdSeconds = 1.0;

  // Left empty in the template: the loaded configuration is taken.
  std::shared_ptr<SpecialOfferPackConfigSO> specialOfferPackConfigSO;
  eng::Ref<SpecialOfferItem> specialOfferItemTemplate;
  eng::Ref<eng::RectTransform> contentParent;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> sliderValueText;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::GameObject> countdownObject;
  eng::Ref<LastPrizeButton> lastPrizeButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;

  static void Fields(eng::FieldTable<UIPopupSpecialOfferPack>& t);
  void Awake() override;
  void OnDestroy() override;

  void InitData() override;
  void ShowLayerAsync() override;
  void HideLayerAsync() override;
  void OnClosePopup();
  // Clears the built list, so the next set-up builds it again.
  void ResetInitialization();

  // The countdown's text for r seconds left: the prefix and "1d 1h 1m 1s", "1h 1m 1s" or
  // "1m 1s"; one second or less, the notice title.
  static std::string CountdownText(double seconds);

  const std::vector<eng::Ref<SpecialOfferItem>>& Rows() const { return spawnedItems; }
  bool CountdownFinished() const { return isCountdownFinished; }
  // Where the scroll moves the content for the last claimed row (0 when there is none).
  float ScrollTarget();

 private:
  void ResolveConfig();
  std::int32_t StepCount() const;
  void RefreshItemsState();
  void UpdateSlider();
  void OnClaimFree(std::int32_t step);
  void OnPurchased(std::int32_t step);
  void CheckClose();
  void UpdateCountdownText();
  void StartCountdown();
  eng::Task<void> RunCountdown();
  eng::Task<void> ScrollToLastClaimed();
  void DestroyRows();

  std::vector<eng::Ref<SpecialOfferItem>> spawnedItems;
  bool isInitialized = false;
  bool isCountdownRunning = false;
  bool isCountdownFinished = false;
  std::int32_t cachedClaimedCount = -1;
  std::vector<eng::UIEvent<>::Handle> closeHandles_;
};
