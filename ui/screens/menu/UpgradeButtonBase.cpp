/*
 * Keeps an upgrade button current: the events hooked up in Awake and each enable lead to the
 * derived button's UpdateButtonState, unless it overrides the handlers in between. The static
 * helpers skip null pointers, so a button may leave optional parts unset.
 */
#include "ui/screens/menu/UpgradeButtonBase.h"

#include "data/service/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "ui/framework/ButtonClickEffect.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void UpgradeButtonBase::Awake() {
  ButtonBase::Awake();
  UIMainMenuLayer::OnLayerInit.Register(this, &UpgradeButtonBase::OnInit);
  GameEventBus::OnCashChange.Add(this, &UpgradeButtonBase::OnCashChanged);
  GameEventBus::OnLanguageChangedEvent.Add(this, &UpgradeButtonBase::UpdateButtonState);
}

// Mirrors Awake pair by pair; a registration left behind would call into a destroyed button.
void UpgradeButtonBase::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &UpgradeButtonBase::OnInit);
  GameEventBus::OnCashChange.Remove(this, &UpgradeButtonBase::OnCashChanged);
  GameEventBus::OnLanguageChangedEvent.Remove(this, &UpgradeButtonBase::UpdateButtonState);
  ButtonBase::OnDestroy();
}

void UpgradeButtonBase::OnEnable() { UpdateButtonState(); }

std::string UpgradeButtonBase::FormatCash(std::int32_t cash) {
  // The culture is fixed, so the grouping sign stays a comma whatever language the player chooses.
  return eng::TextFormat::Integer(cash, "N0", eng::Culture::EnUS());
}

void UpgradeButtonBase::SetDim(eng::Image* dimImage, bool dim) {
  if (dimImage) dimImage->SetEnabled(dim);
}

void UpgradeButtonBase::Show(eng::GameObject* go, bool on) {
  // Touches the object only on a real change, so repeated refreshes do not set a state it already
  // has.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void UpgradeButtonBase::PlayState(eng::Animator* animator, std::int32_t stateHash) {
  if (animator) animator->Play(stateHash, 0.f);
}

void UpgradeButtonBase::PlayParticles(ButtonClickEffect* effect) {
  if (effect) effect->PlayParticles();
}

void UpgradeButtonBase::PlaySfx(AudioClipName clip) {
  if (clip == AudioClipName::None) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
}

// Gives 0 while there is no player or currency record, so callers need no null test.
std::int32_t UpgradeButtonBase::Cash() {
  const auto& player = DataManager::PlayerData;
  return player && player->Currency ? player->Currency->Cash : 0;
}
