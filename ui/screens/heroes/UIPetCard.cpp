/*
 * Shows one pet and keeps its progress current. Init stores the pet's id and sets what stays fixed
 * for that pet (name, icon, background), then UpdateData fills in the rest from the state
 * PetPanelRules works out. After that, a fragment change for the same id runs UpdateData again, so
 * the id is the only pet data the card keeps.
 */
#include "ui/screens/heroes/UIPetCard.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/PetPanelRules.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPetCard::Fields(eng::FieldTable<UIPetCard>& t) {
  t.Base<ButtonBase>();
  ENG_FIELD_LIST(t, txtLevel, txtName, imgIcon, imgBackground, imgFragmentSlider, txtFragmentProgress, objUpgradeSign,
                 objUnlockSign, objEquipped);
}

void UIPetCard::Awake() {
  ButtonBase::Awake();
  GameEventBus::OnPetFragmentChange.Add(this, &UIPetCard::OnPetFragmentChange);
  subscribed_ = true;
}

void UIPetCard::OnDestroy() {
  if (subscribed_) GameEventBus::OnPetFragmentChange.Remove(this, &UIPetCard::OnPetFragmentChange);
  subscribed_ = false;
  ButtonBase::OnDestroy();
}

void UIPetCard::OnPetFragmentChange(std::int32_t petId) {
  // The event reaches each subscribed card; the others ignore it.
  if (petId == petId_) UpdateData();
}

void UIPetCard::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPetInfo(PopupPetInfoData{petId_});
}

void UIPetCard::Init(const PetData& petData, const PetInfoSaveData* /*petSave*/) {
  // The record is read afresh on every update, so a card never holds a stale copy.
  petId_ = petData.ID;
  if (txtName) txtName->SetText(TextUtility::GetI2(petData.NameI2));
  if (imgIcon && petData.Icon.IsSet()) imgIcon->SetSprite(petData.Icon.Address);
  const std::shared_ptr<PetConfigSO> table = PetUtils::PetConfig();
  // Without a config table, or with a quality it does not list, the background is left unchanged.
  if (const PetQualityConfig* quality = table ? table->GetQualityConfig(petData.Quality) : nullptr)
    if (imgBackground && quality->CardBackGround.IsSet()) imgBackground->SetSprite(quality->CardBackGround.Address);
  UpdateData();
}

void UIPetCard::UpdateData() {
  const PetData* pet = PetUtils::GetPetData(petId_);
  if (!pet) return;
  const PetCardState state = PetPanelRules::CardState(*pet);
  // A locked pet reads "Lv.1" whatever level its state carries.
  if (txtLevel) txtLevel->SetText(eng::TextFormat::Composite("Lv.{0}", {state.locked ? 1 : state.level}));
  // At the top level there is no next cost to measure against, so the bar is simply full at 1 of
  // 1.
  if (state.atTop) {
    if (txtFragmentProgress) txtFragmentProgress->SetText(TextUtility::GetI2("max"));
    if (ImageSlider* slider = imgFragmentSlider.Get()) slider->SetValue(1.f, 1.f);
  } else {
    // With 30 fragments of 50 needed, the text reads "30/50" and the slider gets the same pair.
    if (txtFragmentProgress)
      txtFragmentProgress->SetText(eng::TextFormat::Composite("{0}/{1}", {state.have, state.need}));
    if (ImageSlider* slider = imgFragmentSlider.Get())
      slider->SetValue(static_cast<float>(state.have), static_cast<float>(state.need));
  }
  // At most one of the two signs is on: an affordable pet shows unlock while locked and upgrade
  // afterwards, and an unaffordable one shows neither.
  if (objUpgradeSign) objUpgradeSign->SetActive(!state.locked && state.affordable);
  if (objUnlockSign) objUnlockSign->SetActive(state.locked && state.affordable);
  if (objEquipped) objEquipped->SetActive(PetPanelRules::IsEquipped(petId_));
}
