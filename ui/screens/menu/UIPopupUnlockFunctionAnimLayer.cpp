/*
 * Fills the celebration with the icon and name of the feature it is opened for, then hands the
 * target position to the shared base animation.
 */
#include "ui/screens/menu/UIPopupUnlockFunctionAnimLayer.h"

#include "engine/core/Log.h"
#include "framework/shell/TextUtility.h"

void UIPopupUnlockFunctionAnimLayer::InitLayer(eng::Ref<eng::RectTransform> targetPos, FunctionLock functionLock) {
  const UnlockFunctionData entry = GetUnlockFunctionData(functionLock);
  // A feature without an entry keeps the icon and name shown before.
  if (!entry.icon.empty() && unlockedIcon) {
    // A sprite that fails to load is only logged; the title is still set.
    if (!unlockedIcon->SetSprite(entry.icon)) eng::Log::Warning("unlock popup: no sprite \"{}\"", entry.icon);
    if (unlockedTitle) unlockedTitle->SetText(TextUtility::GetI2(entry.title));
  }
  BeginInit(std::move(targetPos));
}

UnlockFunctionData UIPopupUnlockFunctionAnimLayer::GetUnlockFunctionData(FunctionLock functionLock) const {
  for (const UnlockFunctionData& d : unlockedData)
    if (d.functionLock == functionLock) return d;
  return {};
}
