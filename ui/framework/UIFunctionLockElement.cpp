/*
 * Switches a feature between its open and its locked panel by the config's unlock test, then
 * writes a hint saying where the feature opens.
 */
#include "ui/framework/UIFunctionLockElement.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/UI_Utility.h"

namespace {

int DisplayedTimeline() {
  const auto& data = DataManager::PlayerData;
  // Without save data the displayed timeline counts as 0.
  return data && data->LevelSaveData ? data->LevelSaveData->TimeLineIdDisplay : 0;
}

}  // namespace

void UIFunctionLockElement::UpdateLock() {
  ConfigHolder* config = ConfigHolder::Instance();
  // A missing config counts as locked.
  const bool unlocked = config != nullptr && config->IsUnlockFunction(functionLock);
  if (eng::CanvasGroup* g = panelCanvasGroup.Get()) UI_Utility::SetActive(g, unlocked);
  if (eng::CanvasGroup* g = lockCanvasGroup.Get()) UI_Utility::SetActive(g, !unlocked);

  // Without a lock entry there is nothing to say where the feature opens: the text stays.
  const LockFunctionData* entry = config ? config->GetLockFunctionData(functionLock) : nullptr;
  if (entry == nullptr) return;
  std::string where;
  // The era is named only once its timeline has been reached. For an entry in timeline 3, a
  // displayed timeline of 2 gives the text with the number 3, and a displayed 3 gives the era's
  // name.
  if (DisplayedTimeline() >= entry->TimeLineUnlock)
    where = TextUtility::GetI2(config->GetEraName(entry->TimeLineUnlock, entry->EraUnlock));
  else
    where = TextUtility::GetI2Format("ui_mainmenu_timeline", {eng::FormatArg(entry->TimeLineUnlock)});
  const std::string hint =
      TextUtility::GetI2Format("ui_unlock_feature", {eng::FormatArg(TextUtility::GetI2(keyFunctionName)), eng::FormatArg(where)});
  if (eng::Text* t = lockText.Get()) t->SetText(hint);
}
