#pragma once
// The battle-pass screen. Each initialisation settles the season (starting the first one,
// collecting an ended one, rolling over to the next), lays out the header, the milestone track
// and the two bars, then turns the held keys into pass experience: one key at a time flies
// from the currency bar to the level star and adds one point when it lands.
//
// Keys are spent at launch. Keys still in the air when the flight stops (the screen closes or
// dies) land at once, without animation, so a spent key always becomes its experience.
#include <memory>
#include <optional>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include <functional>
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoPool.h"
#include "framework/shell/AudioClipName.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/passes/BattlePassScrollData.h"
#include "ui/screens/passes/UIBattlePassHeader.h"

class UIBattlePassLayer : public LayerBase {
 public:
  eng::Ref<UIBattlePassHeader> bpHeader;
  eng::Ref<BattlePassScrollData> scrollData;
  eng::Ref<UIFunctionLockElement> functionLock;
  eng::Ref<eng::GameObject> sessionComingSoon;
  eng::Ref<eng::Text> comingSoonText;
  eng::Ref<ImageSlider> progressBar;
  eng::Ref<ImageSlider> levelProgressBar;
  eng::Ref<eng::RectTransform> levelStarIcon;
  eng::Ref<eng::RectTransform> startStarRect;
  eng::Ref<eng::Image> battlePassBanner;
  eng::Ref<eng::Image> bpKeyPrefab;
  eng::Ref<eng::Transform> bpKeyContainer;
  AudioClipName bpKeyFlySound = AudioClipName::None;
  float keyFlyDuration = 0.5f;
  float delayBetweenKeys = 0.1f;
  float launchDistance = 80.f;
  float launchDuration = 0.15f;

  float PaddingTop = 0.f;
  float LevelHeight = 0.f;
  bool IsSeasonActive = false;

  static void Fields(eng::FieldTable<UIBattlePassLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, bpHeader, scrollData, functionLock, sessionComingSoon, comingSoonText, progressBar,
                   levelProgressBar, levelStarIcon, startStarRect, battlePassBanner, bpKeyPrefab, bpKeyContainer,
                   bpKeyFlySound, keyFlyDuration, delayBetweenKeys, launchDistance, launchDuration);
  }

  void InitData() override;
  void ShowLayerAsync() override;
  void HideLayerAsync() override;
  void CloseLayerAsync(bool force) override;
  void OnDestroy() override;

  void CheckAndStartBattlePassSession();
  void SetComingSoonActive(bool active);
  void UpdateExternalStartPosition();
  void InitializeProgressBarsForAnimation();
  eng::Task<void> PlayBPKeyFlyingAnimationAsync();
  eng::Task<void> SpawnAndFlyBPKeyAsync(int index);
  void SpawnAndFlyBPKey(int index, std::function<void()> onComplete);
  void OnKeyArrived();

  bool IsKeyFlying() const { return isKeyFlying; }
  int KeysInAir() const;
  int DisplayedExp() const { return displayedExp; }
  int RequiredExp() const { return requiredExp; }
  int TrackBarMax() const { return trackBarMax; }

 private:
  struct KeyInAir {
    eng::Ref<eng::Image> key;
    eng::Tween tween;
    std::function<void()> onComplete;
    bool done = false;
  };
  std::shared_ptr<BattlePassSessionSO> CurrentSession() const;
  // Experience that completes `level`: its milestone's, else the next level's requirement.
  int LevelUpThreshold(const BattlePassSessionSO& session, int level) const;
  void SetTrackBar();
  // Lands one key: hides it, adds its point, completes its waiter. Runs once per key.
  void Land(const std::shared_ptr<KeyInAir>& k, bool killTween);
  // Every key still flying lands now (the flight stopped early).
  void LandKeysInAir();
  // The steps every end of a flight runs: land what is left, save, refresh the track.
  void FinishFlight();

  std::unique_ptr<MonoPool<eng::Image>> keyPool;
  bool isKeyFlying = false;
  std::optional<eng::CancellationTokenSource> flyCancellation;
  int trackBarMax = 0;
  int displayedExp = 0;
  int requiredExp = 1;
  eng::Vector3 externalStartPosition{0.f};
  bool hasExternalStart = false;
  std::vector<std::shared_ptr<KeyInAir>> keysInAir_;
};
