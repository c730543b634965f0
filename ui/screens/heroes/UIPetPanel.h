#pragma once
// The squad screen's pet panel: the equipped pets' slots (the second only while the timed
// extra slot runs, with its countdown), the summon level and its bar, the equipped pets'
// total damage, the card grid and the entries to the stats, shop and summon-rates popups.
// Equipping is decided here: the pet info popup only announces the wish.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/PanelBase.h"

namespace eng {
class Text;
}  // namespace eng
class ImageSlider;
class UIChangePetPanel;
class UIFunctionLockElement;
class UIPetCardManager;

struct UIPetSlotItem {
  eng::Ref<eng::GameObject> emptyObj;
  eng::Ref<eng::Button> slotBtn;
  ENG_FIELDS(UIPetSlotItem, emptyObj, slotBtn)
};

class UIPetPanel : public PanelBase {
 public:
  eng::Ref<UIPetCardManager> petCardManager;
  eng::Ref<eng::Text> levelSummonTxt;
  eng::Ref<ImageSlider> levelSlider;
  eng::Ref<eng::Text> summonPointTxt;
  // Index = slot index.
  std::vector<UIPetSlotItem> petSlots;
  eng::Ref<eng::Button> extraSlotButton;
  eng::Ref<eng::Text> extraSlotCooldownTxt;
  eng::Ref<eng::Button> petStatButton;
  eng::Ref<eng::Button> shopPetButton;
  eng::Ref<UIChangePetPanel> changePetPanel;
  eng::Ref<eng::Text> totalDamageTxt;
  eng::Ref<eng::GameObject> petStatGO;
  eng::Ref<UIFunctionLockElement> lockPetPanel;
  eng::Ref<eng::Button> summonInfoBtn;

  static void Fields(eng::FieldTable<UIPetPanel>& t);
  void Awake() override;
  void OnDestroy() override;

  void SetActive(bool isActive) override;
  void OnEquipPet(std::int32_t petId);
  void ShowSelectPetPanel(std::int32_t petId);
  void OnUnEquipPet(std::int32_t petId);
  void OnPetUnlocked(std::int32_t petId);
  void OnPetUpgraded(std::int32_t petId);
  void OnPetSlotChange(std::int32_t slot, std::int32_t petId);
  void OnOpenNewPetSlot();
  void OnClickSlot(std::int32_t slot);
  void SetupLevel();
  void UpdateSlotButtons();
  void SetTotalDamage();

  bool IsCountdownRunning() const { return extraSlotCountdown.has_value(); }

 private:
  void InitPetPreview();
  void StartExtraSlotCooldown();
  void StopExtraSlotCooldown();
  static eng::Task<void> OpenNewSlotNextFrame(eng::Ref<UIPetPanel> panel);

  std::optional<eng::CancellationTokenSource> extraSlotCountdown;
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> clicks_;
  bool subscribed_ = false;
};
