/*
 * Runs the challenge menu screen: opening it sets the main-menu state, updates the function lock
 * and refreshes each entry, while showing and closing it switch the scene camera off and back. The
 * entries do their own work; this layer just triggers their refresh and opens the ticket shop.
 */
#include "ui/screens/challenge/UIChallengeLayer.h"

#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/challenge/UIChallengeItem.h"

void UIChallengeLayer::Fields(eng::FieldTable<UIChallengeLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, FunctionLockElement, UIChallengeItems, btnShop);
}

void UIChallengeLayer::Awake() {
  if (eng::Button* b = btnShop.Get()) {
    // Remembers the button that got the listener, so OnDestroy removes it from that one even if
    // btnShop has been reassigned.
    hooked_ = btnShop;
    shopHandle_ = b->onClick.AddListener(this, [] {
      if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupChallengeTicketShop();
    });
  }
}

void UIChallengeLayer::OnDestroy() {
  if (eng::Button* b = hooked_.Get()) b->onClick.RemoveListener(shopHandle_);
  hooked_ = {};
}

void UIChallengeLayer::InitData() {
  LayerBase::InitData();
  // The state changes without its exit, entry or event: the campaign run stays as it is.
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(GameState::MainMenu);
  if (UIFunctionLockElement* lock = FunctionLockElement.Get()) lock->UpdateLock();
  // Empty slots in the list are skipped.
  for (auto& item : UIChallengeItems)
    if (UIChallengeItem* entry = item.Get()) entry->Refresh();
}

void UIChallengeLayer::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ShowCameraPlacement(CameraPlacement::None, false);
}

void UIChallengeLayer::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  // Restores whatever placement the camera manager holds as current at closing time, not one saved
  // by this layer.
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->ShowCameraPlacement(CameraManager::CurrentCameraPlacement, false);
}
