#pragma once
// The heart counter: hearts held over the maximum, the countdown to the next heart while
// none is left, an infinite-heart badge, the free hearts by ad left today, and an add button
// that opens the refill popup. A heart spent while it shows plays the consume floater.
#include <cstdint>
#include <memory>
#include <string>

#include "data/config/RewardItemSO.h"
#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace eng
class ConsumeHeartAnim;

class UIHeartLayer : public LayerBase {
 public:
  eng::Ref<eng::Text> currentHeartText;
  eng::Ref<eng::Text> cooldownText;
  eng::Ref<eng::Text> remainAdsText;
  eng::Ref<eng::GameObject> cooldownGO;
  eng::Ref<eng::Button> addHeartButton;
  eng::Ref<eng::GameObject> addHeartGO;
  // The free-energy table; the first loaded one when unset.
  std::shared_ptr<FreeEnergyConfigSO> configSO;
  eng::Ref<eng::GameObject> remainAdsGO;
  eng::Ref<eng::GameObject> heartAmountGO;
  eng::Ref<eng::GameObject> infiniteHeartGO;
  eng::Ref<eng::CanvasGroup> canvasPanel;
  eng::Ref<ConsumeHeartAnim> consumeHeartAnim;
  // Hearts not locked, computed at init.
  bool heartsUnlocked = false;

  static void Fields(eng::FieldTable<UIHeartLayer>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;

  void OnCountdown(const std::string& text, bool isInfinite);
  void OnEnergyChange();
  void OnAddHeartClicked();
  void RefreshLock();
  void RefreshFreeAds();

 private:
  static std::string CountText();
  std::uint64_t clickListener_ = 0;
};
