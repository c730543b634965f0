#pragma once
// The settings' policy and terms buttons: each asks for a confirmation, then opens its link
// in the browser. Without a network only the no-internet notice shows.
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class PrivacyPolicyControl : public eng::Component {
 public:
  eng::Ref<eng::Button> policyButton;
  eng::Ref<eng::Button> termButton;
  std::string titlePolicyKey = "ui_setting_policy_title";
  std::string contentPolicyKey = "ui_setting_policy_content";
  std::string titleTermsKey = "ui_setting_terms_title";
  std::string ContentTermsKey = "ui_setting_terms_content";
  // Empty: the build's links (SupportLinksSO).
  std::string policyLink;
  std::string termsLink;

  void Awake() override;
  eng::Task<void> CheckAndOpenPrivacyPolicy();
  eng::Task<void> CheckAndOpenTerms();
  void OpenPolicyUrl();
  void OpenTermUrl();

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<PrivacyPolicyControl>& t) {
    ENG_FIELD_LIST(t, policyButton, termButton, titlePolicyKey, contentPolicyKey, titleTermsKey, ContentTermsKey,
                   policyLink, termsLink);
  }

 private:
  void Ask(const std::string& titleKey, const std::string& contentKey, void (PrivacyPolicyControl::*open)());
};
