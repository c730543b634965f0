/*
 * Builds one row per available player record and gives all rows the same continuation and the same
 * choice flag. The pool is created on the first setup and reused by later ones.
 */
#include "ui/screens/menu/UISelectAccountLayer.h"

#include "data/service/DataManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/DownloadDataManager.h"

void UISelectAccountLayer::InitData(std::function<void()> onSelected) {
  LayerBase::InitData();
  if (!itemPool && selectAccountItem)
    itemPool = std::make_unique<MonoPool<SelectAccountItem>>(selectAccountItem.Get(), panelTransform.Get());
  // The continuation runs before the layer is hidden and may destroy it, so the action holds a
  // checked reference rather than a bare pointer.
  eng::Ref<UISelectAccountLayer> self(this);
  std::function<void()> action = [onSelected, self] {
    if (onSelected) onSelected();
    if (UISelectAccountLayer* layer = self.Get()) layer->HideThis();
  };
  // A new flag for each setup, shared by its rows: the first choice blocks the others, and an
  // earlier opening's choice does not carry over.
  chosen_ = std::make_shared<bool>(false);
  if (itemPool) {
    itemPool->BeginSetup();
    // Only records that exist get a row: a missing one would stand for an empty new account,
    // and choosing it would throw the player's progress away.
    const std::pair<std::shared_ptr<::PlayerData>, const char*> rows[] = {
        {DataManager::PlayerData, "local"}, {DownloadDataManager::ServerPlayerData, "server"}};
    for (const auto& [record, source] : rows) {
      if (!record) continue;
      SelectAccountItem* row = itemPool->Get();
      if (row == nullptr) continue;
      row->chosen = chosen_;
      row->InitItem(record, action, source);
    }
    itemPool->EndSetup();
  }
  if (eng::Canvas* c = canvas.Get()) c->SetSortingOrder(kHighLightOrder);
}

void UISelectAccountLayer::HideThis() { CloseLayerAsync(true); }
