/*
 * Keeps the pet panel in step with the player's saved pets. Awake subscribes to the event bus and
 * the buttons, and OnDestroy undoes both. Showing the panel refreshes everything, while a single
 * event redraws just the parts it touches. Equip and unequip events are turned into DataManager
 * calls here. The extra slot's countdown is shared state: UpdateSlotButtons starts or stops it,
 * and its end leads back to UpdateSlotButtons.
 */
#include "ui/screens/heroes/UIPetPanel.h"

#include <string>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/heroes/PetPanelRules.h"
#include "ui/screens/heroes/PetUtils.h"
#include "ui/screens/heroes/UIChangePetPanel.h"
#include "ui/screens/heroes/UIPetCardManager.h"
#include "ui/screens/heroes/UIPetPreviewManager.h"

void UIPetPanel::Fields(eng::FieldTable<UIPetPanel>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, petCardManager, levelSummonTxt, levelSlider, summonPointTxt, petSlots, extraSlotButton,
                 extraSlotCooldownTxt, petStatButton, shopPetButton, changePetPanel, totalDamageTxt, petStatGO,
                 lockPetPanel, summonInfoBtn);
}

void UIPetPanel::Awake() {
  GameEventBus::OnEquipPet.Add(this, &UIPetPanel::OnEquipPet);
  GameEventBus::OnUnEquipPet.Add(this, &UIPetPanel::OnUnEquipPet);
  GameEventBus::OnPetUnlocked.Add(this, &UIPetPanel::OnPetUnlocked);
  GameEventBus::OnPetUpgraded.Add(this, &UIPetPanel::OnPetUpgraded);
  GameEventBus::OnPetSlotChange.Add(this, &UIPetPanel::OnPetSlotChange);
  GameEventBus::OnOpenNewPetSlot.Add(this, &UIPetPanel::OnOpenNewPetSlot);
  GameEventBus::OnPetSummonLevelChange.Add(this, &UIPetPanel::SetupLevel);
  subscribed_ = true;
  // Keeps each listener's handle beside its button, because OnDestroy needs the pair to remove it.
  // A button that isn't set gets no entry.
  auto bind = [this](const eng::Ref<eng::Button>& ref, std::function<void()> f) {
    if (eng::Button* b = ref.Get()) clicks_.emplace_back(ref, b->onClick.AddListener(this, std::move(f)));
  };
  auto layers = [] { return LayerManager::Instance(); };
  bind(petStatButton, [layers] {
    if (LayerManager* l = layers()) l->ShowPopupPetStats();
  });
  bind(extraSlotButton, [layers] {
    if (LayerManager* l = layers()) l->ShowPopupOfferPetSlot();
  });
  bind(shopPetButton, [layers] {
    if (LayerManager* l = layers()) l->ShowShopPetLayer();
  });
  bind(summonInfoBtn, [layers] {
    if (LayerManager* l = layers()) l->ShowPopupSummonPetInfo();
  });
  // The index is captured by value, so each button keeps its own slot number after the loop has
  // moved on.
  for (std::size_t i = 0; i < petSlots.size(); ++i)
    bind(petSlots[i].slotBtn, [this, i] { OnClickSlot(static_cast<std::int32_t>(i)); });
}

void UIPetPanel::OnDestroy() {
  // The flag limits the removal to a panel whose Awake has run, and makes a second call harmless.
  if (subscribed_) {
    GameEventBus::OnEquipPet.Remove(this, &UIPetPanel::OnEquipPet);
    GameEventBus::OnUnEquipPet.Remove(this, &UIPetPanel::OnUnEquipPet);
    GameEventBus::OnPetUnlocked.Remove(this, &UIPetPanel::OnPetUnlocked);
    GameEventBus::OnPetUpgraded.Remove(this, &UIPetPanel::OnPetUpgraded);
    GameEventBus::OnPetSlotChange.Remove(this, &UIPetPanel::OnPetSlotChange);
    GameEventBus::OnOpenNewPetSlot.Remove(this, &UIPetPanel::OnOpenNewPetSlot);
    GameEventBus::OnPetSummonLevelChange.Remove(this, &UIPetPanel::SetupLevel);
    subscribed_ = false;
  }
  // Buttons are looked up again through their refs, since one may already be gone when the panel
  // is torn down.
  for (auto& [button, handle] : clicks_)
    if (eng::Button* b = button.Get()) b->onClick.RemoveListener(handle);
  clicks_.clear();
  StopExtraSlotCooldown();
}

// Showing does a full refresh from the save; hiding just closes the change panel and ends the
// countdown.
void UIPetPanel::SetActive(bool isActive) {
  PanelBase::SetActive(isActive);
  // Closed on showing as well as on hiding, so a choice left open last time doesn't reappear with
  // its old pet.
  if (UIChangePetPanel* change = changePetPanel.Get()) change->SetActive(false);
  if (!isActive) {
    // Nothing needs the countdown text while hidden; UpdateSlotButtons starts a new countdown on
    // the next showing.
    StopExtraSlotCooldown();
    return;
  }
  // Comes before the steps that read the extra slot's state: the preview platform and the slot
  // buttons.
  DataManager::ValidateOfferPetSlot();
  if (UIFunctionLockElement* lock = lockPetPanel.Get()) lock->UpdateLock();
  if (UIPetCardManager* cards = petCardManager.Get()) cards->InitData();
  SetupLevel();
  InitPetPreview();
  if (CameraManager* camera = CameraManager::Instance()) camera->ShowCameraPlacement(CameraPlacement::PetCamera, true);
  UpdateSlotButtons();
  SetTotalDamage();
}

// With a slot from EquipSlotFor the pet is equipped at once. An empty result hands the choice to
// the player through the change panel, and nothing is equipped yet.
void UIPetPanel::OnEquipPet(std::int32_t petId) {
  const std::optional<std::int32_t> slot = PetPanelRules::EquipSlotFor(DataManager::IsOfferPetSlotOnCooldown());
  if (!slot) {
    ShowSelectPetPanel(petId);
    return;
  }
  eng::Log::Info("Pet {} equipped in slot {}", petId, *slot);
  DataManager::EquipPet(petId, *slot, true);
}

void UIPetPanel::ShowSelectPetPanel(std::int32_t petId) {
  if (UIChangePetPanel* change = changePetPanel.Get()) {
    // The id is set before activation, so the panel already knows its pet when it comes up.
    change->_petId = petId;
    change->SetActive(true);
  }
}

// The save is changed first, because the card grid is rebuilt from it.
void UIPetPanel::OnUnEquipPet(std::int32_t petId) {
  DataManager::UnEquipPet(petId, true);
  if (UIPetCardManager* cards = petCardManager.Get()) cards->InitData();
}

void UIPetPanel::OnPetUnlocked(std::int32_t) {
  if (UIPetCardManager* cards = petCardManager.Get()) cards->InitData();
}

// An upgrade moves no pet between slots, so the cards and the damage total are enough.
void UIPetPanel::OnPetUpgraded(std::int32_t) {
  if (UIPetCardManager* cards = petCardManager.Get()) cards->InitData();
  SetTotalDamage();
}

void UIPetPanel::OnPetSlotChange(std::int32_t, std::int32_t) {
  UpdateSlotButtons();
  SetTotalDamage();
}

void UIPetPanel::OnOpenNewPetSlot() { eng::StartTask(this, OpenNewSlotNextFrame(eng::Ref<UIPetPanel>(this))).Forget(); }

// Static, with the panel passed as a ref: it may be destroyed during the one-frame wait, and is
// then skipped instead of used through a dangling this.
eng::Task<void> UIPetPanel::OpenNewSlotNextFrame(eng::Ref<UIPetPanel> panel) {
  auto wait = eng::NextFrame();
  co_await wait;
  if (UIPetPanel* p = panel.Get()) p->UpdateSlotButtons();
}

void UIPetPanel::OnClickSlot(std::int32_t slot) {
  const std::int32_t petId = PetPanelRules::PetInSlot(slot);
  // Ids below 1 stand for an empty slot, so a click there opens nothing.
  if (petId < 1) return;
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPetInfo(PopupPetInfoData{petId});
}

void UIPetPanel::InitPetPreview() {
  UIPetPreviewManager* previews = UIPetPreviewManager::Instance();
  if (!previews) return;
  const auto& player = DataManager::PlayerData;
  const PetSaveData* pets = player && player->PetData ? player->PetData.get() : nullptr;
  // With nothing equipped there is no model to show, so just the second platform is brought up to
  // date. Otherwise ShowPetPreview does that itself on each call.
  if (!pets || !pets->PetEquippedList || pets->PetEquippedList->empty()) {
    previews->OnOpenNewPetSlot();
    return;
  }
  // A copy: showing a preview may not change the list, but the walk must not depend on it.
  const auto equipped = *pets->PetEquippedList;
  for (const auto& [slot, petId] : equipped)
    if (petId >= 1) previews->ShowPetPreview(petId, slot);
}

// The bar counts towards the next level's row. At level 3 the row with Level 4 is sought; with 30
// points and a Point of 50 the text reads "30/50". If no such row is found, the bar is full and
// the text is the "max" string. Without pet data, level and points count as 0.
void UIPetPanel::SetupLevel() {
  const auto& player = DataManager::PlayerData;
  const PetSaveData* pets = player && player->PetData ? player->PetData.get() : nullptr;
  const std::int32_t level = pets ? pets->SummonLevel : 0;
  const std::int32_t points = pets ? pets->SummonPoint : 0;
  if (levelSummonTxt) levelSummonTxt->SetText("Lv." + std::to_string(level));
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  const PetSummonData* next = nullptr;
  if (table)
    for (const PetSummonData& row : table->SummonDatas)
      if (row.Level == level + 1) {
        next = &row;
        break;
      }
  if (next) {
    if (ImageSlider* slider = levelSlider.Get())
      slider->SetValue(static_cast<float>(points), static_cast<float>(next->Point > 0 ? next->Point : 1));
    if (summonPointTxt) summonPointTxt->SetText(std::to_string(points) + "/" + std::to_string(next->Point));
  } else {
    if (ImageSlider* slider = levelSlider.Get()) slider->SetValue(1.f, 1.f);
    if (summonPointTxt) summonPointTxt->SetText(TextUtility::GetI2("max"));
  }
}

// Here "on cooldown" means that the extra slot is running: its offer button is hidden and the
// countdown text takes its place. Each call made while it runs replaces the countdown with a new
// one, so calling this repeatedly doesn't stack them.
void UIPetPanel::UpdateSlotButtons() {
  const bool open = DataManager::IsOfferPetSlotOnCooldown();
  for (std::size_t i = 0; i < petSlots.size(); ++i)
    if (eng::GameObject* empty = petSlots[i].emptyObj.Get())
      empty->SetActive(PetPanelRules::IsSlotEmpty(static_cast<std::int32_t>(i)));
  if (eng::Button* b = extraSlotButton.Get()) b->gameObject()->SetActive(!open);
  if (extraSlotCooldownTxt) extraSlotCooldownTxt->gameObject()->SetActive(open);
  if (open)
    StartExtraSlotCooldown();
  else
    StopExtraSlotCooldown();
}

void UIPetPanel::StartExtraSlotCooldown() {
  // Ends the previous countdown first, so two of them never write to the same text.
  StopExtraSlotCooldown();
  eng::CancellationTokenSource source;
  // The member keeps a copy of the source while the token comes from the local one. Cancelling
  // through the member works because copies share one state.
  extraSlotCountdown = source;
  const eng::CancellationToken token = source.Token();
  // The callbacks hold a ref, not this, as the countdown may call them after the panel is gone.
  eng::Ref<UIPetPanel> self(this);
  std::function<void(const std::string&)> onText = [self](const std::string& text) {
    if (UIPetPanel* p = self.Get(); p && p->extraSlotCooldownTxt) p->extraSlotCooldownTxt->SetText(text);
  };
  std::function<void()> onEnd = [self, token] {
    // A cancelled countdown must not refresh the buttons: UpdateSlotButtons may be what cancelled
    // it, and going back there would start yet another one.
    if (token.IsCancellationRequested()) return;
    if (UIPetPanel* p = self.Get()) p->UpdateSlotButtons();
  };
  eng::StartTask(this, DateTimeHelper::CountDownTask(DataManager::GetOfferPetSlotEndTime(), std::move(onText),
                                                     std::move(onEnd), token, TimeDisplayFormat::DayHourMinute))
      .Forget();
}

void UIPetPanel::StopExtraSlotCooldown() {
  if (!extraSlotCountdown) return;
  // The cancel has to come before the reset, since dropping the source alone wouldn't tell the
  // running task to stop. The reset also makes IsCountdownRunning false.
  extraSlotCountdown->Cancel();
  extraSlotCountdown.reset();
}

// A total of 25 reads "25%". The stats object is hidden while no pet is equipped.
void UIPetPanel::SetTotalDamage() {
  if (totalDamageTxt) totalDamageTxt->SetText(std::to_string(PetUtils::GetPetTotalDamage()) + "%");
  if (petStatGO) petStatGO->SetActive(PetPanelRules::AnyEquipped());
}
