/*
 * Drives the campaign HUD, its level label and the achievements button. Each show of the layer
 * raises OnLayerInit, on which the label reads the player's timeline and level again from the save
 * data and the campaign config; a language change triggers the same reading. The layer listens for
 * the new-era event from Start to OnDestroy and answers it with the win effects and sound. The
 * achievements button shares no state with the other two and depends only on the platform sign-in.
 */
#include "ui/screens/endgame/UIGamePlayLayer.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/AchievementUtility.h"
#include "framework/services/AuthUtility.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/UserBehaviorTracker.h"

void UIGamePlayLayer::Fields(eng::FieldTable<UIGamePlayLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, characterAmount, settingPanel, winUi1, winUi2, winSfx, tapToPlayBtn);
}

void UIGamePlayLayer::Start() {
  // The celebration plays once per new era, not from the first show on.
  for (auto* effect : {winUi1.Get(), winUi2.Get()}) {
    if (!effect) continue;
    effect->main.loop = false;
    effect->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
  }
  GameEventBus::OnNewEraTriggered.Add(this, &UIGamePlayLayer::PlayWinVfx);
  if (tapToPlayBtn) tapHandle_ = tapToPlayBtn->onClick.AddListener(this, [this] { OnTapToPlay(); });
}

void UIGamePlayLayer::OnDestroy() {
  GameEventBus::OnNewEraTriggered.Remove(this, &UIGamePlayLayer::PlayWinVfx);
  if (tapToPlayBtn) tapToPlayBtn->onClick.RemoveAllListeners();
}

void UIGamePlayLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  OnLayerInit.Invoke();
  if (settingPanel) settingPanel->SetActive(false);
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->ShowCameraPlacement(CameraPlacement::CameraFollow, true);
  // Hidden on each show, so whatever wants the tap prompt has to switch the button on after the
  // layer is shown.
  if (tapToPlayBtn) tapToPlayBtn->gameObject()->SetActive(false);
}

void UIGamePlayLayer::OnTapToPlay() {
  // The saved tutorial progress decides the flag that StartGame receives, so it has to be read
  // before the run starts.
  const bool tutorialStarted = DataManager::CheckTutorialStarted(UserBehaviorTracker::TutorialGamePlayKey);
  if (GameplayManager* level = eng::FindFirstObjectByType<GameplayManager>()) level->StartGame(tutorialStarted);
  if (tapToPlayBtn) tapToPlayBtn->gameObject()->SetActive(false);
}

void UIGamePlayLayer::PlayWinVfx() {
  // Both effects are emptied before either plays, so a trigger that arrives while they still run
  // starts them afresh instead of adding to the particles on screen.
  for (auto* effect : {winUi1.Get(), winUi2.Get()})
    if (effect) effect->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(winSfx);
  for (auto* effect : {winUi1.Get(), winUi2.Get()})
    if (effect) effect->Play();
}

// ---------------------------------------------------------------- the level label

void UIShowCurrentLevel::Awake() {
  // Kept for the process, as the HUD that raises it is.
  UIGamePlayLayer::OnLayerInit.Register(this, &UIShowCurrentLevel::SetupData);
  GameEventBus::OnLanguageChanged.Register(this, [this](const std::string&) { SetupData(); });
}

void UIShowCurrentLevel::SetupData() {
  const auto& player = DataManager::PlayerData;
  ConfigHolder* holder = ConfigHolder::Instance();
  if (!player || !player->LevelSaveData || !holder || !holder->CampaignConfigSO) return;
  auto timeline = holder->CampaignConfigSO->GetTimelineById(player->LevelSaveData->TimeLineId);
  // The era is looked up only as a check: a saved era that its timeline does not contain leaves
  // the label with its former text, as does any missing player, save or config above.
  if (!timeline || !timeline->GetEraById(player->LevelSaveData->EraId)) return;
  UpdateUI(timeline->TimelineIndex);
}

// Takes the timeline's index, not its id. Index 0 shows the tutorial term whatever the player's
// level is; index 1 with a LevelDisplay of 12 puts 12 into the level format. Without a player the
// number is 0.
void UIShowCurrentLevel::UpdateUI(std::int32_t timelineIndex) {
  if (!currentLevelText) return;
  const auto& player = DataManager::PlayerData;
  if (timelineIndex == 0)
    currentLevelText->SetText(TextUtility::GetI2("Tutorial"));
  else
    currentLevelText->SetText(TextUtility::GetI2Format("ui_mainmenu_level", {player ? player->LevelDisplay : 0}));
}

// ---------------------------------------------------------------- achievements

void ShowAchevementBtn::OnButtonClicked() {
  if (AuthUtility::Platform().IsAuthenticated()) {
    AchievementUtility::ShowAchievementsUI();
    return;
  }
  // The callback captures nothing, so it does not matter if the button is destroyed before the
  // sign-in answers. Any status other than Success does nothing here.
  AuthUtility::ManuallyAuthenticate([](eng::SignInStatus status) {
    if (status == eng::SignInStatus::Success) AchievementUtility::ShowAchievementsUI();
  });
}
