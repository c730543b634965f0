/*
 * Copies a notice into the text widgets and closes its own layer by type when a close button is
 * pressed. Listeners are added in OnEnable and removed in OnDisable, each with the button it
 * belongs to.
 */
#include "ui/screens/popups/UIPopupFeedbackLayer.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerManager.h"

void UIPopupFeedbackLayer::Fields(eng::FieldTable<UIPopupFeedbackLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, titleTxt, contentTxt, closeButtons);
}

void UIPopupFeedbackLayer::InitData(PopupFeedbackData feedbackData) {
  LayerBase::InitData();
  if (titleTxt) {
    const bool hasTitle = !feedbackData.Title.empty();
    // The text is set before the object is switched on, so an earlier title does not show. With an
    // empty title the old text stays in the hidden widget.
    if (hasTitle) titleTxt->SetText(feedbackData.Title);
    titleTxt->gameObject()->SetActive(hasTitle);
  }
  if (contentTxt) contentTxt->SetText(feedbackData.Content);
}

void UIPopupFeedbackLayer::OnEnable() {
  for (auto& b : closeButtons)
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this] { OnCloseButtonClick(); }));
}

void UIPopupFeedbackLayer::OnDisable() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  // Without this the next OnEnable would add its handles behind ones already removed.
  listeners_.clear();
}

void UIPopupFeedbackLayer::OnCloseButtonClick() {
  if (LayerManager* manager = LayerManager::Existing()) manager->CloseLayerAsync(LayerType::PopupFeedbackLayer, true);
}
