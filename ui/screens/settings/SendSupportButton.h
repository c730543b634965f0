#pragma once
// Opens the device's mail app with a prepared support mail: the app, its version and build
// and the device id in the subject, the player's nickname in the body. Nothing else goes in
// it. Without a network only the no-internet notice shows.
#include <memory>
#include <string>

#include "data/config/RewardItemSO.h"
#include "ui/framework/ButtonBase.h"

class SendSupportButton : public ButtonBase {
 public:
  std::shared_ptr<VersionDataSO> gameDataSO;  // the loaded build record when empty

  // Percent-encodes the UTF-8 bytes of every character outside A-Z, a-z, 0-9, "-", ".",
  // "_" and "~" (as for a URI component).
  static std::string EscapeDataString(const std::string& utf8);
  // The mailto link for the current player and build.
  std::string BuildMailLink() const;

  void OnButtonClicked() override;

  static void Fields(eng::FieldTable<SendSupportButton>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, gameDataSO);
  }
};
