/*
 * Fills the announcement from the current battle-pass session and sends its button on to the
 * battle-pass layer. The listener lives from Awake to OnDestroy, so InitData may run again without
 * adding a second one.
 */
#include "ui/screens/passes/UIPopupNewBPSeason.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/BottomBarTabType.h"

void UIPopupNewBPSeason::Awake() {
  if (eng::Button* b = exploreBtn.Get())
    clickHandle_ = b->onClick.AddListener(this, [this] { OnExploreBtnClicked(); });
  else
    eng::Log::Error("new-season popup: no explore button");
}

void UIPopupNewBPSeason::OnDestroy() {
  if (eng::Button* b = exploreBtn.Get()) b->onClick.RemoveListener(clickHandle_);
}

void UIPopupNewBPSeason::InitData() {
  LayerBase::InitData();
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto session = holder && holder->BattlePassConfigSO ? holder->BattlePassConfigSO->GetCurrentSession() : nullptr;
  // Without a session the chapter text and background stay as they were.
  if (!session) return;
  if (chapterText) chapterText->SetText(TextUtility::GetI2Format("ui_new_bp_season", {eng::FormatArg(session->SessionID)}));
  if (bgImage && session->AnouncementBackground.IsSet()) bgImage->SetSprite(session->AnouncementBackground.Address);
}

void UIPopupNewBPSeason::OnExploreBtnClicked() {
  LayerManager* layers = LayerManager::Existing();
  if (!layers) return;
  // The tab is switched in the callback handed to the layer manager, not right here. The lambda
  // captures nothing, so it does not depend on this popup still existing when it runs.
  layers->ShowBattlePassLayer([](LayerGroup&) { GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::BattlePass, false); });
}
