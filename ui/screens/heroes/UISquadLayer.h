#pragma once
// The squad screen behind the navigation bar's hero tab: the hero panel and the pet panel
// behind two toggles. Opened only through LayerManager::ShowSquadLayer.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/heroes/ShowSquadLayerData.h"

class PanelBase;
class ToggleEffector;
class UIFunctionLockElement;
class UIHeroPanel;

class UISquadLayer : public LayerBase, public ILayerData<ShowSquadLayerData>, public ISquadPanelHooks {
 public:
  eng::Ref<UIFunctionLockElement> lockElement;
  eng::Ref<ToggleEffector> heroToggle;
  eng::Ref<ToggleEffector> petToggle;
  eng::Ref<UIHeroPanel> uiHeroPanel;
  // The pet panel (its SetActive shows or hides it).
  eng::Ref<PanelBase> uiPetPanel;

  // Raised one frame after the screen was shown or closed.
  static ActionSealed<>& OnShowLayerAsync();
  static ActionSealed<>& OnCloseLayerAsync();

  static void Fields(eng::FieldTable<UISquadLayer>& t);
  void Awake() override;
  void OnDestroy() override;

  void SetPanelActions(std::function<void()> onShowPetPanel, std::function<void()> onShowHeroPanel) override;
  using LayerBase::InitData;
  void InitData(ShowSquadLayerData data) override;
  void ShowHeroPanel(bool on);
  void ShowPetPanel(bool on);
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

 private:
  std::function<void()> onShowHeroPanel;
  std::function<void()> onShowPetPanel;
  eng::UIEvent<bool>::Handle heroHandle_ = 0, petHandle_ = 0;
  bool subscribed_ = false;
};
