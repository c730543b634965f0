#pragma once
// The panel at the top of the battle-pass screen: the season's title, the progress towards the
// next level and the countdown to the season's end.
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "framework/services/UtcDateTime.h"
#include "ui/framework/ImageSlider.h"

class UIBattlePassHeader : public eng::Component {
 public:
  eng::Ref<ImageSlider> progressBar;
  eng::Ref<eng::Text> progressTxt;
  eng::Ref<eng::Text> nextLevelTxt;
  eng::Ref<eng::Text> countdownTxt;
  eng::Ref<eng::Text> titleTxt;

  static void Fields(eng::FieldTable<UIBattlePassHeader>& t) {
    ENG_FIELD_LIST(t, progressBar, progressTxt, nextLevelTxt, countdownTxt, titleTxt);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  void SetupData();
  void StartCountdown();
  void UpdateCountDown(const std::string& text);
  void OnCooldownComplete();
  void UpdateProgress(int currentExp, int requiredExp);

 private:
  eng::CancellationToken destroyToken;
  // The countdown of the current SetupData; a new one replaces it.
  std::optional<eng::CancellationTokenSource> countdown_;
  UtcDateTime countdownEnd_;
  void StopCountdown();
};
