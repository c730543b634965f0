#pragma once
// A campaign lose panel with a replay and a main-menu button, shown by scene wiring. Either
// button may show an interstitial first, by the remote lose-streak rule.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/PanelBase.h"

namespace eng {
class Button;
}  // namespace eng

class LosePanel : public PanelBase {
 public:
  static constexpr const char* ReplayPlacement = "ad_lose_replay";
  static constexpr const char* HomePlacement = "ad_lose_home";

  eng::Ref<eng::Button> mainMenuButton;
  eng::Ref<eng::Button> replayButton;
  // No source feeds it: the panel keeps it at 0.
  std::int32_t loseStreak = 0;

  static void Fields(eng::FieldTable<LosePanel>& t);
  void Awake() override;
  void OnDestroy() override;

  void OnReplay();
  void OnMainMenu();

 private:
  static void Reload();
  eng::Task<void> MainMenuFlow();
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
};
