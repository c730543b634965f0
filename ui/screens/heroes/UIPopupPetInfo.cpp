/*
 * Shows one pet's stats, effects and costs, and handles unlocking, equipping, unequipping and
 * upgrading it. InitData stores the pet id and SetupUI redraws everything from the config and the
 * save, passing the owned level, 0 for a pet not owned, to the helper steps. Unlock and upgrade go
 * straight to DataManager, whereas equip and unequip are only announced on the event bus after the
 * popup has closed. The last level drawn is remembered so that a rise can be animated.
 */
#include "ui/screens/heroes/UIPopupPetInfo.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/PetUtils.h"

namespace {

// Cost texts are white when the player has enough and red when short.
const eng::Color kEnough{1.f, 1.f, 1.f, 1.f};
const eng::Color kShort{1.f, 0.f, 0.f, 1.f};

std::string LevelText(std::int32_t level) {
  return TextUtility::GetI2("ui_ingame_level") + eng::TextFormat::Composite(" {0}", {level});
}

std::string Percent(std::int32_t value) { return eng::TextFormat::Composite("+{0}%", {value}); }

const PassiveEffectData* EffectData(PassiveEffectType type) {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->PassiveEffectConfigSO ? holder->PassiveEffectConfigSO->GetData(type) : nullptr;
}

std::string Description(PassiveEffectType type) {
  const PassiveEffectData* data = EffectData(type);
  return data ? TextUtility::GetI2(data->Description) : std::string();
}

// The amount of the first material of that kind (0 when there is none).
std::int32_t Need(const PetUpgradeData* row, RewardType type) {
  // No row means no cost, so at the top level both needs come out as 0.
  if (!row) return 0;
  for (const PetUpgradeMaterial& m : row->UpgradeMaterials)
    if (m.Type == type) return m.Value;
  return 0;
}

void Show(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UIPopupPetInfo::Awake() {
  auto bind = [this](eng::Button* b, std::function<void()> f) {
    if (b) clicks_.emplace_back(eng::Ref<eng::Button>(b), b->onClick.AddListener(this, std::move(f)));
  };
  // Unlock, equip and unequip wait for a frame and so run as tasks; an upgrade finishes within the
  // click.
  bind(btnUnlock.Get(), [this] { eng::StartTask(this, OnClickUnlock()); });
  bind(btnEquip.Get(), [this] { eng::StartTask(this, OnClickEquip()); });
  bind(btnUnequip.Get(), [this] { eng::StartTask(this, OnClickUnequip()); });
  bind(btnUpgrade.Get(), [this] { OnClickUpgrade(); });
}

void UIPopupPetInfo::OnDestroy() {
  // Tweens are stopped first, as their callbacks reach into this popup's members.
  valueMotion_.Kill();
  sliderMotion_.Kill();
  for (auto& [button, handle] : clicks_)
    if (eng::Button* b = button.Get()) b->onClick.RemoveListener(handle);
  clicks_.clear();
}

const PetData* UIPopupPetInfo::Pet() const { return PetUtils::GetPetData(petId); }

void UIPopupPetInfo::InitData(PopupPetInfoData data) {
  petId = data.PetId;
  // -1 marks that no level has been drawn for this pet, so the first draw doesn't animate.
  shownValue = -1;
  SetupUI();
}

// Swells the text from 1 to 1.3 times its size in 0.2 seconds, then shrinks it back in 0.15.
void UIPopupPetInfo::PopValue(eng::Text* text, eng::Tween& motion) {
  if (!text) return;
  // A pop still under way is stopped and the scale put back to 1, so quick repeated upgrades don't
  // start from a half-swollen text.
  motion.Kill();
  eng::Transform* t = text->transform();
  t->SetLocalScale({1.f, 1.f, 1.f});
  eng::Ref<eng::Text> target(text);
  eng::Tween* slot = &motion;  // a member of this popup: the tween dies with it
  motion = eng::Tween::FromTo<float>(this, 1.f, 1.3f, 0.2f,
                                     [target](float f) {
                                       if (eng::Text* x = target.Get()) x->transform()->SetLocalScale({f, f, f});
                                     })
               .SetEase(eng::Ease::OutBack)
               .OnComplete([this, target, slot] {
                 // The shrinking half is stored in the same member as the swelling one, so a later
                 // Kill reaches whichever is running.
                 if (!target.Get()) return;
                 *slot = eng::Tween::FromTo<float>(this, 1.3f, 1.f, 0.15f,
                                                   [target](float f) {
                                                     if (eng::Text* x = target.Get()) x->transform()->SetLocalScale({f, f, f});
                                                   })
                             .SetEase(eng::Ease::InOutQuad);
               });
}

// Returns early for an unknown pet, and the three Setup steps below rely on that check:
// SetupEffects and SetupUpgradeLogic use the pet without testing it again.
void UIPopupPetInfo::SetupUI() {
  const PetData* pet = Pet();
  if (!pet) return;
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  const PetQualityConfig* quality = table ? table->GetQualityConfig(pet->Quality) : nullptr;
  if (imgBackground && quality) {
    imgBackground->SetSprite(quality->PopupBackGround.Address);
    if (imgInfoBackground) imgInfoBackground->SetSprite(quality->InfoBackGround.Address);
    if (imgMiniIconBg) imgMiniIconBg->SetSprite(quality->MiniIconBg.Address);
    if (txtQuality) txtQuality->SetText(TextUtility::GetI2(quality->NameI2));
  }
  if (txtName) txtName->SetText(TextUtility::GetI2(pet->NameI2));
  for (const auto& icon : imgIconList)
    if (eng::Image* i = icon.Get(); i && pet->Icon.IsSet()) i->SetSprite(pet->Icon.Address);
  if (currentUnlockingIconBg && quality && quality->MiniIconBg.IsSet())
    currentUnlockingIconBg->SetSprite(quality->MiniIconBg.Address);
  if (currentUnlockingIcon && pet->WhiteBorderIcon.IsSet()) currentUnlockingIcon->SetSprite(pet->WhiteBorderIcon.Address);

  const auto& record = DataManager::PlayerData;
  const PetInfoSaveData* owned = nullptr;
  if (record && record->PetData && record->PetData->PetOwnedList)
    if (const auto* entry = record->PetData->PetOwnedList->TryGet(petId)) owned = entry->get();
  const std::int32_t level = owned ? owned->Level : 0;
  // Pops the values only when the level has risen since the last draw: from 3 to 4 it does, while
  // a first draw (-1) or an unchanged level doesn't.
  if (shownValue >= 0 && shownValue < level) {
    PopValue(txtDamageValue.Get(), valueMotion_);
    PopValue(txtCooldownValue.Get(), sliderMotion_);
  }
  // Updated after the comparison above, which needs the previous level.
  shownValue = level;

  // A pet not owned yet has level 0 but is presented as level 1, here and in the stats below, so
  // the player sees what unlocking gives.
  if (txtLevel) txtLevel->SetText(level < 1 ? TextUtility::GetI2("ui_ingame_level") + " 1" : LevelText(level));
  if (const PetUpgradeData* row = pet->GetUpgradeDataByLevel(std::max(1, level))) {
    if (txtDamageValue) txtDamageValue->SetText(Percent(row->Damage));
    if (txtCooldownValue) txtCooldownValue->SetText(eng::TextFormat::Composite("{0}/s", {row->Cooldown}));
  }
  SetupEffects(level);
  SetupUpgradeLogic(level);
  SetupButtons(level > 0);
  if (eng::ScrollRect* scroll = ownedEffectScroll.Get())
    if (eng::RectTransform* content = scroll->content.Get())
      content->SetAnchoredPosition({content->anchoredPosition().x, 0.f});
}

void UIPopupPetInfo::SetupEffects(std::int32_t level) {
  const PetData* pet = Pet();
  // As with the stats, level 0 reads the row of level 1.
  if (const PetUpgradeData* row = pet->GetUpgradeDataByLevel(std::max(level, 1)); row && row->EquipmentData) {
    const EquippedEffectData& e = *row->EquipmentData;
    if (const PassiveEffectData* data = EffectData(e.EquippedEffect); data && equippedEffectIcon && data->Icon.IsSet())
      equippedEffectIcon->SetSprite(data->Icon.Address);
    if (txtEquipEffectDesc) txtEquipEffectDesc->SetText(Description(e.EquippedEffect));
    if (txtEquipEffectValue) txtEquipEffectValue->SetText(Percent(e.Value));
  }
  if (!pfEffect || !containerEffect) return;
  // The pool is made on first use and kept, so later redraws can reuse its elements.
  if (!effectPool_) effectPool_ = std::make_unique<MonoPool<UIEffectElement>>(pfEffect.Get(), containerEffect.Get());
  effectPool_->BeginSetup();
  for (const OwnedEffectData& e : pet->OwnedEffects)
    if (UIEffectElement* element = effectPool_->Get())
      element->Setup(LevelText(e.LevelUnlock), level >= 1 && level >= e.LevelUnlock, Description(e.passiveEffect),
                     Percent(e.Value));
  effectPool_->EndSetup();
}

// Prices the next step with the row of level + 1. For a locked pet that is the row of level 1, so
// the same numbers serve as the unlock cost.
void UIPopupPetInfo::SetupUpgradeLogic(std::int32_t level) {
  const PetData* pet = Pet();
  const PetUpgradeData* next = pet->GetUpgradeDataByLevel(level + 1);
  if (level + 1 < 1) next = nullptr;
  const std::int32_t needFragments = Need(next, RewardType::PetFragment);
  const std::int32_t needFeed = Need(next, RewardType::PetFeed);
  const auto& record = DataManager::PlayerData;
  std::int32_t have = 0;
  if (record && record->PetData && record->PetData->PetFragmentList)
    if (const std::int32_t* n = record->PetData->PetFragmentList->TryGet(petId)) have = *n;
  const std::int32_t feed = record && record->Currency ? record->Currency->PetFeed : 0;
  // A missing next row means the top level only for an owned pet; a locked one without a row isn't
  // shown as "MAX".
  const bool isMax = !next && level > 0;

  if (txtFragmentProgress)
    txtFragmentProgress->SetText(isMax ? std::string("MAX") : eng::TextFormat::Composite("{0}/{1}", {have, needFragments}));
  if (ImageSlider* slider = sliderFragment.Get()) {
    // Handles the cases without a fragment cost first, which also avoids dividing by zero below.
    // Otherwise 30 of 40 fragments fill 0.75 of the bar, and 50 of 40 are capped at 1.
    if (isMax || needFragments <= 0)
      slider->SetProgress(isMax || have >= needFragments ? 1.f : 0.f);
    else
      slider->SetProgress(std::min(1.f, static_cast<float>(have) / static_cast<float>(needFragments)));
  }
  if (txtFragment) {
    txtFragment->SetText(isMax ? std::string("MAX") : eng::TextFormat::Composite("{0:N0}/{1:N0}", {have, needFragments}));
    txtFragment->SetColor(have >= needFragments ? kEnough : kShort);
  }
  if (txtPetFeed) {
    txtPetFeed->SetText(isMax ? TextUtility::GetI2("max") : eng::TextFormat::Composite("{0:N0}/{1:N0}", {feed, needFeed}));
    txtPetFeed->SetColor(feed >= needFeed ? kEnough : kShort);
  }
  const bool canPay = have >= needFragments && feed >= needFeed;
  // At the top level the needs are 0 and canPay is true, so isMax has to be tested as well.
  if (btnUpgrade) btnUpgrade->SetInteractable(!isMax && canPay);
  Show(btnUpgradeMax.Get(), isMax);
  const bool locked = level < 1;
  // For a locked pet either this object or the unlock button is shown, depending on whether the
  // cost is covered; an owned pet shows neither.
  Show(currentUnlockingObject.Get(), locked && !canPay);
  if (btnUnlock) {
    btnUnlock->gameObject()->SetActive(locked && canPay);
    btnUnlock->SetInteractable(canPay);
  }
}

// The list is keyed by slot, so it is searched for the pet's id. An owned pet gets either equip or
// unequip, and a pet not owned gets none of the three buttons.
void UIPopupPetInfo::SetupButtons(bool owned) {
  const auto& record = DataManager::PlayerData;
  bool equipped = false;
  if (record && record->PetData && record->PetData->PetEquippedList)
    for (const auto& [slot, id] : *record->PetData->PetEquippedList)
      if (id == petId) equipped = true;
  if (btnEquip) btnEquip->gameObject()->SetActive(owned && !equipped);
  if (btnUnequip) btnUnequip->gameObject()->SetActive(owned && equipped);
  if (btnUpgrade) btnUpgrade->gameObject()->SetActive(owned);
}

eng::Task<void> UIPopupPetInfo::OnClickUnlock() {
  // A refused unlock leaves the popup open and unchanged.
  if (!DataManager::UnlockPet(petId, true)) co_return;
  eng::Log::Info("Pet {} unlocked", petId);
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
  auto frame = eng::NextFrame();
  co_await frame;
}

eng::Task<void> UIPopupPetInfo::OnClickEquip() {
  // The id is copied before the wait, as InitData could give the popup another pet in the
  // meantime.
  const std::int32_t pet = petId;
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
  auto frame = eng::NextFrame();
  co_await frame;
  // Sent a frame after closing, because the pet panel may answer by opening its change panel,
  // which this popup would otherwise still cover.
  GameEventBus::OnEquipPet.Invoke(pet);
}

eng::Task<void> UIPopupPetInfo::OnClickUnequip() {
  const std::int32_t pet = petId;
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
  auto frame = eng::NextFrame();
  co_await frame;
  GameEventBus::OnUnEquipPet.Invoke(pet);
  // Redrawn after the event, whose handler in the pet panel changes the save that SetupButtons
  // reads.
  SetupUI();
}

void UIPopupPetInfo::OnClickUpgrade() {
  // On success the redraw finds a higher level than the one last shown, which sets off the pop.
  if (DataManager::UpgradePet(petId, true)) SetupUI();
}
