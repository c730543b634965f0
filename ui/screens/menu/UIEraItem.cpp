/*
 * Shows one era as cleared, unlocked or locked, depending on its index against the player's
 * current era. SetupData picks the starting look; HideLockSign and ShowClearState later move the
 * cell to the unlocked or cleared look without touching the stored era or index. The shine is
 * independent of these looks, though a new setup and the cleared state both switch it off.
 */
#include "ui/screens/menu/UIEraItem.h"

#include "data/config/EraDataSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/TextUtility.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// An unset sprite address leaves the image's present sprite in place, so a look may omit some
// sprites.
void Look(const eng::Ref<eng::Image>& image, const AssetAddress& sprite) {
  if (image && sprite.IsSet()) image->SetSprite(sprite.Address);
}

}  // namespace

void UIEraItem::Fields(eng::FieldTable<UIEraItem>& t) {
  ENG_FIELD_LIST(t, markIcon, bg, imageBG, lockSign, clearGO, nextGO, lockBgSprite, unlockBgSprite, clearBgSprite,
                 normalMarkIcon, clearMarkIcon, lockMarkIcon, eraNameTxt, shinyEffects);
}

void UIEraItem::SetupData(std::shared_ptr<EraDataSO> era, int eraIndex, int currentEraIndex, bool forceUnlocked) {
  // The parameter is empty after the move, so the code below must read eraData_.
  eraData_ = std::move(era);
  eraIndex_ = eraIndex;
  SetShine(false);
  if (imageBG && eraData_ && eraData_->BackgroundSprite.IsSet()) imageBG->SetSprite(eraData_->BackgroundSprite.Address);
  // Force applies only to the current era. With currentEraIndex 3, era 2 is cleared, era 4 is
  // locked whatever the flag says, and era 3 is locked unless forceUnlocked is set.
  const bool reachedByForce = forceUnlocked && eraIndex == currentEraIndex;
  Show(lockSign, !reachedByForce && eraIndex >= currentEraIndex);
  Show(clearGO, eraIndex < currentEraIndex);
  Show(nextGO, false);
  if (eraNameTxt && eraData_) eraNameTxt->SetText(TextUtility::GetI2(eraData_->EraName));
  if (eraIndex < currentEraIndex) {
    Look(bg, clearBgSprite);
    Look(markIcon, clearMarkIcon);
  } else if (reachedByForce) {
    Look(bg, unlockBgSprite);
    Look(markIcon, normalMarkIcon);
  } else {
    Look(bg, lockBgSprite);
    Look(markIcon, lockMarkIcon);
  }
}

void UIEraItem::HideLockSign() {
  Show(lockSign, false);
  Look(bg, unlockBgSprite);
  Look(markIcon, normalMarkIcon);
}

eng::Vector3 UIEraItem::GetBgImagePosition() const {
  if (imageBG) return imageBG->transform()->position();
  return transform()->position();
}

void UIEraItem::SetActiveNextGO(bool active) { Show(nextGO, active); }

void UIEraItem::ShowClearState() {
  Show(clearGO, true);
  Show(lockSign, false);
  Look(bg, clearBgSprite);
  Look(markIcon, clearMarkIcon);
  SetShine(false);
}

void UIEraItem::PlayShinyEffect() { SetShine(true); }

// One active effect is enough to count as shining; empty entries are ignored.
bool UIEraItem::IsShining() const {
  for (const auto& s : shinyEffects)
    if (s && s->activeSelf()) return true;
  return false;
}

void UIEraItem::SetShine(bool on) {
  for (const auto& s : shinyEffects) Show(s, on);
}
