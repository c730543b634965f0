/*
 * InitData loads the stored nickname, and the OK button starts a coroutine that tests the text for
 * being empty, too short or long, then unchanged. A refused text leaves the popup open; an
 * unchanged one closes it without saving.
 */
#include "ui/screens/settings/UIPopupEditNickName.h"

#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/settings/SettingLayerCommon.h"

void UIPopupEditNickName::Awake() {
  SettingLayerCommon::HookCloseButtons(this, closeButtons);
  if (eng::Button* b = okButton.Get()) b->onClick.AddListener(this, [this] { eng::StartTask(this, OnOkButton()); });
}

void UIPopupEditNickName::InitData() {
  LayerBase::InitData();
  const auto& p = DataManager::PlayerData;
  previousNickName = p && p->NickName ? *p->NickName : std::string();
  if (eng::InputField* f = inputField.Get()) f->SetTextWithoutNotify(previousNickName);
}

eng::Task<void> UIPopupEditNickName::OnOkButton() {
  LayerManager* layers = LayerManager::Instance();
  eng::InputField* field = inputField.Get();
  if (!layers || !field) co_return;
  const std::string text = field->text();
  if (text.empty()) {
    layers->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_enter_name_space"), "");
    co_return;
  }
  // Units are not visible characters: an emoji outside the basic plane counts 2, so two of them
  // give 4 and pass the minimum of 3.
  const std::size_t units = eng::Utf16Length(text);
  if (units < static_cast<std::size_t>(kMinLength) || units > static_cast<std::size_t>(kMaxLength)) {
    layers->ShowPopupFeedbackLayer(TextUtility::GetI2("ui_enter_name_rule_fail"), "");
    co_return;
  }
  if (text == previousNickName) {
    layers->CloseLastLayerGroup();
    co_return;
  }
  DataManager::ChangeName(text);
  eng::Log::Info("nickname changed");
  layers->CloseLastLayerGroup();
  auto next = eng::NextFrame();
  co_await next;
  // The manager is fetched again because the pointer taken before the wait may be stale by now.
  if (LayerManager* m = LayerManager::Instance()) m->ShowPopupNotifyLayer(TextUtility::GetI2("ui_change_name_success"));
}
