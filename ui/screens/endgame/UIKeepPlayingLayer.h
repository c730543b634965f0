#pragma once
// Asks the player to confirm leaving a run; leaving costs one heart unless hearts are
// infinite. The close buttons keep the player in the run.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/endgame/PopupKeepPlayingData.h"

namespace eng {
class Button;
class CanvasGroup;
class Text;
}  // namespace eng

class UIKeepPlayingLayer : public LayerBase, public ILayerData<PopupKeepPlayingData> {
 public:
  static constexpr std::int32_t kBlockerKey = 7;
  // Unscaled: the in-run settings pause the game's time while this popup is up.
  static constexpr float kHeartWaitSeconds = 0.6f;

  std::vector<eng::Ref<eng::Button>> closeButtons;
  eng::Ref<eng::Button> continueButton;
  eng::Ref<eng::Text> continueText;
  eng::Ref<eng::CanvasGroup> noEventPanel;
  eng::Ref<eng::CanvasGroup> eventPanel;
  PopupKeepPlayingData layerData;

  static void Fields(eng::FieldTable<UIKeepPlayingLayer>& t);
  void Awake() override;
  void OnDestroy() override;

  using LayerBase::InitData;
  void InitData(PopupKeepPlayingData data) override;

  void OnConfirm();
  void OnClose();
  bool IsBusy() const { return busy_; }

 private:
  eng::Task<void> ConfirmFlow();
  eng::Task<void> CloseFlow();
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
  bool busy_ = false;
};
