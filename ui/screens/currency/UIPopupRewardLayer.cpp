/*
 * Shows granted rewards as pooled cells and, on closing, sends them into flight before control
 * returns to the claim. InitData merges the rewards, fills the cells and records them in flyList_,
 * which CloseLayerAsyncFlow later reads for the start positions. closing_ guards the time between
 * the click and the end of that flow, and a new InitData clears it.
 */
#include "ui/screens/currency/UIPopupRewardLayer.h"

#include <exception>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/shell/T_Utility.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/RewardFlyManager.h"
#include "ui/screens/currency/UIRewardItem.h"

void UIPopupRewardLayer::Fields(eng::FieldTable<UIPopupRewardLayer>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, itemTemplate, itemParent, closeButtons);
}

bool UIPopupRewardLayer::IsHiddenKind(RewardType type) {
  switch (type) {
    case RewardType::EnergyCapacity:
    case RewardType::EnergyRecharge:
    case RewardType::GemStartLevel:
    case RewardType::GemStartEra:
    case RewardType::TicketCapacity:
    case RewardType::TicketRecharge:
      return true;
    default:
      return false;
  }
}

// The template serves the pool as its model, so it is hidden to keep it from appearing as an
// extra, unfilled cell.
void UIPopupRewardLayer::Awake() {
  if (itemTemplate) itemTemplate->gameObject()->SetActive(false);
}

// Listeners live from enable to disable, so showing the popup again does not stack a second close
// on the same button.
void UIPopupRewardLayer::OnEnable() {
  for (auto& b : closeButtons)
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this] { CloseLayer(); }));
}

void UIPopupRewardLayer::OnDisable() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
}

void UIPopupRewardLayer::InitData(PopupRewardLayerData data) {
  LayerBase::InitData();
  // The merged list and the context are read before data is moved into layerData_, as its contents
  // can't be relied on afterwards.
  const std::vector<RewardItem> merged = T_Utility::MergeRewards(data.RewardItems);
  const RewardItemType context = data.RewardItemType;
  layerData_ = std::move(data);
  closing_ = false;

  // Created once and kept, so a later InitData refills the existing pool.
  if (!rewardCellPool_ && itemTemplate) {
    eng::Transform* parent = itemParent ? itemParent.Get() : transform();
    rewardCellPool_ = std::make_unique<MonoPool<UIRewardItem>>(itemTemplate.Get(), parent);
  }
  // Cleared before the pool check, so a popup without a template has nothing to fly and its close
  // goes straight to closing the group.
  flyList_.clear();
  cellsByReward_.clear();
  if (!rewardCellPool_) return;
  rewardCellPool_->BeginSetup();
  for (const RewardItem& reward : merged) {
    // Hidden kinds are skipped before the limit is tested, so they use up no cell. With 3 hidden
    // and 13 visible rewards, 12 cells are shown and the last visible reward is neither shown nor
    // flown.
    if (IsHiddenKind(reward.RewardType)) continue;
    if (flyList_.size() >= kMaxCells) break;
    UIRewardItem* cell = rewardCellPool_->Get(true);
    if (cell == nullptr) break;
    cell->SetupData(reward, context);
    eng::Ref<eng::RectTransform> rect(dynamic_cast<eng::RectTransform*>(cell->transform()));
    flyList_.emplace_back(reward, rect);
    // Keyed by type and item id; a second entry with the same pair would replace the first.
    cellsByReward_[{reward.RewardType, reward.ItemId}] = rect;
  }
  rewardCellPool_->EndSetup();
}

void UIPopupRewardLayer::CloseLayer() {
  // Key 8 is held from the click, so a second click while closing starts nothing.
  if (closing_) return;
  closing_ = true;
  eng::StartTask(this, CloseLayerAsyncFlow());
}

eng::Task<void> UIPopupRewardLayer::CloseLayerAsyncFlow() {
  // Set here as well, because this flow is public and can be started without CloseLayer.
  closing_ = true;
  FullScreenBlockerHold hold(kBlockerKey);
  // Taken now: a new InitData during the flight must not change whose completion runs.
  std::optional<PopupRewardLayerData> data = std::move(layerData_);
  // Moving out of an optional leaves it holding a moved-from value, so the reset is what makes
  // layerData_ empty.
  layerData_.reset();

  std::vector<RewardFlyInfo> infos;
  for (auto& [reward, rect] : flyList_) {
    eng::RectTransform* r = rect.Get();
    // A cell may be gone by now, or may have had no RectTransform when it was recorded; it is left
    // out of the flight.
    if (r == nullptr) continue;
    RewardFlyInfo info;
    info.Reward = reward;
    info.Position = r->position();
    infos.push_back(info);
    ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(reward.RewardType), r);
  }
  if (!infos.empty()) {
    // A failing flight must not keep the popup up or lose the completion.
    try {
      if (RewardFlyManager* flights = RewardFlyManager::Instance()) {
        auto flight = flights->FlyRewardsFromPositionsAsync(std::move(infos));
        co_await flight;
      }
    } catch (const eng::OperationCanceled&) {
      // The popup itself is going: nothing of its group is left to close.
      if (!IsAlive()) throw;
      // Else the flight's manager went away: the popup still closes below.
    } catch (const std::exception& e) {
      Debug::LogError("reward flight failed: {}", e.what());
    }
  }
  if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
  // Input stays blocked until the group has been closed, so no click lands on the popup during its
  // flight.
  hold.Release();
  auto frame = eng::NextFrame();
  co_await frame;
  // Cleared before the completion runs, so CloseAction already finds IsClosing() false.
  closing_ = false;
  if (data && data->CloseAction) data->CloseAction();
}
