#include "ui/screens/menu/UIPopupUnlockBattlePassAnimLayer.h"

#include "framework/shell/TextUtility.h"

void UIPopupUnlockBattlePassAnimLayer::InitLayer(eng::Ref<eng::RectTransform> targetPos) {
  if (!battlePassIcon.empty() && unlockedIcon) unlockedIcon->SetSprite(battlePassIcon);
  // The name is set whether or not there is an icon.
  if (unlockedTitle) unlockedTitle->SetText(TextUtility::GetI2(titleKey));
  BeginInit(std::move(targetPos));
}
