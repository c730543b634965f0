#pragma once
// The feedback popup: a short notice with an optional title, shown as a Notify group (the
// next request closes it). A tap on one of its close buttons closes this layer alone: a
// Notify group is not on the stack, so closing the top group would close what lies beneath.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/popups/PopupFeedbackData.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIPopupFeedbackLayer : public LayerBase, public ILayerData<PopupFeedbackData> {
 public:
  eng::Ref<eng::Text> titleTxt;
  eng::Ref<eng::Text> contentTxt;
  std::vector<eng::Ref<eng::Button>> closeButtons;

  static void Fields(eng::FieldTable<UIPopupFeedbackLayer>& t);

  using LayerBase::InitData;
  void InitData(PopupFeedbackData feedbackData) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCloseButtonClick();

 private:
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
};
