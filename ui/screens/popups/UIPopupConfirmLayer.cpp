/*
 * Shows one shared request at a time and turns button presses into its actions. Listeners exist
 * only between OnEnable and OnDisable, while InitData may replace the request at any point. OK and
 * Cancel go through the same coroutine, which closes first and acts afterwards; the close buttons
 * stop after closing.
 */
#include "ui/screens/popups/UIPopupConfirmLayer.h"

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"

void UIPopupConfirmLayer::Fields(eng::FieldTable<UIPopupConfirmLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, titleText, contentText, okText, cancelText, okButton, cancelButton, closeButtons);
}

void UIPopupConfirmLayer::OnEnable() {
  auto add = [this](const eng::Ref<eng::Button>& b, void (UIPopupConfirmLayer::*handler)()) {
    // The button is stored with its handle, so OnDisable removes the listener from the same button
    // even if the fields or closeButtons have changed since.
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this, handler] { (this->*handler)(); }));
  };
  for (auto& b : closeButtons) add(b, &UIPopupConfirmLayer::OnCloseButtonClick);
  add(okButton, &UIPopupConfirmLayer::OnOkButtonClick);
  add(cancelButton, &UIPopupConfirmLayer::OnCancelButtonClick);
}

void UIPopupConfirmLayer::OnDisable() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  // Emptied so that the next OnEnable starts afresh and old handles are not removed twice.
  listeners_.clear();
}

void UIPopupConfirmLayer::InitData(std::shared_ptr<PopupConfirmLayerData> data) {
  LayerBase::InitData();
  if (!data) return;
  // The label of a hidden button is left empty. A request shown a second time keeps the label
  // written the first time, since it is no longer empty.
  if (!data->IsHideOkButton && data->OkText.empty()) data->OkText = TextUtility::GetI2("btn_yes");
  if (!data->IsHideCancelButton && data->CancelText.empty()) data->CancelText = TextUtility::GetI2("btn_no");
  layerData = data;
  if (titleText) titleText->SetText(data->Title);
  if (contentText) contentText->SetText(data->Content);
  if (okText) okText->SetText(data->OkText);
  if (cancelText) cancelText->SetText(data->CancelText);
  if (cancelButton) cancelButton->gameObject()->SetActive(!data->IsHideCancelButton);
  if (okButton) okButton->gameObject()->SetActive(!data->IsHideOkButton);
  // With a button missing there is no order to set. Moving one to the front and the other to the
  // end settles their order even if other siblings stand between them.
  if (okButton && cancelButton) {
    if (data->IsReverseButton) {
      okButton->transform()->SetAsFirstSibling();
      cancelButton->transform()->SetAsLastSibling();
    } else {
      okButton->transform()->SetAsLastSibling();
      cancelButton->transform()->SetAsFirstSibling();
    }
  }
}

void UIPopupConfirmLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  // Set after the base call, so that nothing the base does to the order can override this value.
  canvas->SetSortingOrder(kConfirmOrder);
}

// Closes whichever group is last, so it relies on this popup being in that group.
void UIPopupConfirmLayer::HideThis() {
  if (LayerManager* manager = LayerManager::Instance()) manager->CloseLastLayerGroup();
}

void UIPopupConfirmLayer::OnCloseButtonClick() { HideThis(); }

void UIPopupConfirmLayer::OnOkButtonClick() { eng::StartTask(this, CloseThenRun(true)); }

void UIPopupConfirmLayer::OnCancelButtonClick() { eng::StartTask(this, CloseThenRun(false)); }

eng::Task<void> UIPopupConfirmLayer::CloseThenRun(bool ok) {
  // The request is held: a new InitData during the wait must not change whose action runs.
  std::shared_ptr<PopupConfirmLayerData> data = layerData;
  HideThis();
  auto wait = eng::NextFrame();
  co_await wait;
  // Without a request the press still closes the popup and nothing else happens.
  if (!data) co_return;
  // Copied out of the request, so an action that reassigns the request's callbacks does not
  // destroy the function it is running in.
  std::function<void()> action = ok ? data->OnOkClick : data->OnCancelClick;
  if (action) action();
}
