/*
 * Prepares the upgrade screen before a challenge and hands over to the match. InitData shows the
 * panel, sets the follow camera and then raises the layer's init event; the start button starts
 * the game and opens the HUD for the derived class's mode.
 */
#include "ui/screens/challenge/UIChallengeUpgradeLayerBase.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UI_Utility.h"

void UIChallengeUpgradeLayerBase::Fields(eng::FieldTable<UIChallengeUpgradeLayerBase>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, startButton, upgradePanel);
}

void UIChallengeUpgradeLayerBase::Awake() {
  LayerBase::Awake();
  if (startButton) startButton->onClick.AddListener(this, [this] { OnStartChallenge(); });
}

void UIChallengeUpgradeLayerBase::InitData() {
  LayerBase::InitData();
  UI_Utility::SetActive(upgradePanel.Get(), true);
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ShowCameraPlacement(CameraPlacement::CameraFollow, true);
  // Raised last, so listeners find the panel active and the camera request made.
  LayerInit().Invoke();
}

void UIChallengeUpgradeLayerBase::OnStartChallenge() {
  if (ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance()) challenge->StartGame();
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowChallengeGameplayLayer(Mode());
  // Only the panel is hidden here; the next InitData switches it on again.
  UI_Utility::SetActive(upgradePanel.Get(), false);
}
