#pragma once
// The campaign run's HUD. Every show raises OnLayerInit (the HUD's widgets refresh on it),
// hides the in-run settings panel and the tap-to-play button, and puts the camera on the
// follow placement. A new era plays the celebration. The run itself is started by the game
// state once the HUD group is shown, not by the HUD.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/ActionSealed.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace eng

class UIGamePlayLayer : public LayerBase {
 public:
  // Raised on every show; widgets register once and stay for the process.
  static inline ActionSealed<> OnLayerInit;

  eng::Ref<eng::Text> characterAmount;
  eng::Ref<eng::GameObject> settingPanel;
  eng::Ref<eng::ParticleSystem> winUi1;
  eng::Ref<eng::ParticleSystem> winUi2;
  AudioClipName winSfx = AudioClipName::SFX_Timeline_new;
  eng::Ref<eng::Button> tapToPlayBtn;

  static void Fields(eng::FieldTable<UIGamePlayLayer>& t);
  void Start() override;
  void OnDestroy() override;

  void ShowLayerAsync() override;
  void OnTapToPlay();
  void PlayWinVfx();

 private:
  std::uint64_t tapHandle_ = 0;
};

// The HUD's level label: "Tutorial" in the first timeline, else the player's level number.
class UIShowCurrentLevel : public eng::Component {
 public:
  eng::Ref<eng::Text> currentLevelText;

  static void Fields(eng::FieldTable<UIShowCurrentLevel>& t) { ENG_FIELD_LIST(t, currentLevelText); }
  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void SetupData();
  void UpdateUI(std::int32_t timelineIndex);
};

// Opens the platform's achievement list, signing in first when needed.
class ShowAchevementBtn : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<ShowAchevementBtn>& t) { t.Base<ButtonBase>(); }
  void OnButtonClicked() override;
};
