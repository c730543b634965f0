/*
 * Wires two buttons to one shared confirmation flow. A click starts a small task that calls Ask
 * with its text keys and the method to run on OK; Ask builds the popup, and that method opens the
 * link. The tasks never suspend, so Ask runs in one go.
 */
#include "ui/screens/settings/PrivacyPolicyControl.h"

#include <memory>

#include "data/storage/GameConfig.h"
#include "engine/async/StartTask.h"
#include "engine/core/Log.h"
#include "engine/input/Clipboard.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/popups/PopupConfirmLayerData.h"
#include "ui/screens/settings/SupportLinks.h"

void PrivacyPolicyControl::Awake() {
  if (eng::Button* b = policyButton.Get())
    b->onClick.AddListener(this, [this] { eng::StartTask(this, CheckAndOpenPrivacyPolicy()); });
  if (eng::Button* b = termButton.Get()) b->onClick.AddListener(this, [this] { eng::StartTask(this, CheckAndOpenTerms()); });
  // A link set through the fields wins; only an empty one is filled here. The click handlers read
  // the member later, so filling it after hooking the buttons is fine.
  if (policyLink.empty()) policyLink = SupportLinks::Get().PolicyLink;
  if (termsLink.empty()) termsLink = SupportLinks::Get().TermsLink;
}

void PrivacyPolicyControl::Ask(const std::string& titleKey, const std::string& contentKey,
                               void (PrivacyPolicyControl::*open)()) {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  if (GameConfig::NoInternet()) {
    layers->ShowPopupNoInternet();
    return;
  }
  auto data = std::make_shared<PopupConfirmLayerData>();
  data->Title = TextUtility::GetI2(titleKey);
  data->Content = TextUtility::GetI2(contentKey);
  data->OkText = TextUtility::GetI2("btn_yes");
  data->CancelText = TextUtility::GetI2("btn_no");
  eng::Ref<PrivacyPolicyControl> self(this);
  // OK may come after this control is destroyed, so the callback holds a Ref and looks it up then;
  // a raw this could dangle.
  data->OnOkClick = [self, open] {
    if (PrivacyPolicyControl* c = self.Get()) (c->*open)();
  };
  layers->ShowPopupConfirmLayer(std::move(data));
}

eng::Task<void> PrivacyPolicyControl::CheckAndOpenPrivacyPolicy() {
  Ask(titlePolicyKey, contentPolicyKey, &PrivacyPolicyControl::OpenPolicyUrl);
  co_return;
}

eng::Task<void> PrivacyPolicyControl::CheckAndOpenTerms() {
  Ask(titleTermsKey, ContentTermsKey, &PrivacyPolicyControl::OpenTermUrl);
  co_return;
}

void PrivacyPolicyControl::OpenPolicyUrl() {
  if (!eng::Clipboard::OpenURL(policyLink)) eng::Log::Warning("the policy link was not opened: {}", policyLink);
}

void PrivacyPolicyControl::OpenTermUrl() {
  if (!eng::Clipboard::OpenURL(termsLink)) eng::Log::Warning("the terms link was not opened: {}", termsLink);
}
