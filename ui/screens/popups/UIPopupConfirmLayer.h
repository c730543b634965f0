#pragma once
// The confirm popup: a titled question with OK and Cancel. Pressing either closes the popup
// first and runs the caller's action one frame later, so the action may open another popup
// (this one included). Drawn at 4000, above the stack's normal orders.
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/popups/PopupConfirmLayerData.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIPopupConfirmLayer : public LayerBase, public ILayerData<std::shared_ptr<PopupConfirmLayerData>> {
 public:
  static constexpr std::int32_t kConfirmOrder = 4000;

  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> contentText;
  eng::Ref<eng::Text> okText;
  eng::Ref<eng::Text> cancelText;
  // Siblings under one parent: their sibling order is their order on screen.
  eng::Ref<eng::Button> okButton;
  eng::Ref<eng::Button> cancelButton;
  // Further buttons that dismiss the popup without running either action.
  std::vector<eng::Ref<eng::Button>> closeButtons;
  // The request in force.
  std::shared_ptr<PopupConfirmLayerData> layerData;

  static void Fields(eng::FieldTable<UIPopupConfirmLayer>& t);
  void OnEnable() override;
  void OnDisable() override;

  using LayerBase::InitData;
  // Null keeps what the popup showed before.
  void InitData(std::shared_ptr<PopupConfirmLayerData> data) override;
  void ShowLayerAsync() override;

  void OnCloseButtonClick();
  void OnOkButtonClick();
  void OnCancelButtonClick();

 private:
  void HideThis();
  eng::Task<void> CloseThenRun(bool ok);
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
};
