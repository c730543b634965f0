/*
 * Gives the offer popups their shared lookups, reward lines and closing rules. Tables come from
 * the popup when it has its own and otherwise from the loaded config, while product and price are
 * asked over the event bus. Closing goes through the layer manager, which closes the top group, so
 * a close that follows a purchase first checks that the offer is showing.
 */
#include "ui/screens/shop/offers/OfferPopupParts.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

namespace OfferPopupParts {

const IAPProductSO* Catalogue(const std::shared_ptr<IAPProductSO>& own) {
  if (own) return own.get();
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->IAPProductSO.get() : nullptr;
}

const RewardItemSO* RewardIcons(const std::shared_ptr<RewardItemSO>& own) {
  if (own) return own.get();
  return eng::World::Current().Service<ConfigService>().FirstLoaded<RewardItemSO>().get();
}

const IAPProduct* ProductOf(IAPCategory category) {
  return GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(category) : nullptr;
}

std::string PriceOf(IAPCategory category) {
  return GameEventBus::GetProductPriceByProductCategory ? GameEventBus::GetProductPriceByProductCategory.Ask(category)
                                                        : std::string();
}

void FillLines(const std::vector<eng::Ref<OfferPackItem>>& lines, const IAPProduct* product, const RewardItemSO* icons,
               bool ownItemIds) {
  const std::size_t count = product ? product->Rewards.size() : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    OfferPackItem* line = lines[i].Get();
    if (!line) continue;
    if (i >= count) {
      line->gameObject()->SetActive(false);
      continue;
    }
    const RewardItem& reward = product->Rewards[i];
    const RewardItemSOData* icon = icons ? icons->GetRewardItem(reward.RewardType, ownItemIds ? reward.ItemId : 0) : nullptr;
    line->SetData(reward.Quantity, icon ? icon->Icon : AssetAddress{}, icon ? icon->BgSprite : AssetAddress{});
    line->gameObject()->SetActive(true);
  }
}

void CloseWithLastChance(IAPCategory category) {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  OfferPackManager* offers = OfferPackManager::Existing();
  if (offers && offers->IsShowLastTime(category)) {
    layers->ShowPopupLastChange(
        [category] {
          // Runs later, when the question is confirmed, so the layer manager is looked up afresh.
          // The decline is stored before the layers close.
          DataManager::SetIgnoreLastPack(category);
          if (LayerManager* m = LayerManager::Instance()) m->CloseLastLayerGroup();
        },
        nullptr);
    return;
  }
  layers->CloseLastLayerGroup();
}

namespace {
bool Showing(LayerType offer) {
  LayerManager* layers = LayerManager::Existing();
  return layers && layers->GetShowingLayerTypes().count(offer) != 0;
}

eng::Task<void> CloseAgainNextFrame(LayerType offer) {
  auto wait = eng::NextFrame();
  co_await wait;
  // Only while the offer is still up: by now a chain may have opened its next popup, and the
  // top group may be the menu itself.
  if (Showing(offer)) LayerManager::Existing()->CloseLastLayerGroup();
}
}  // namespace

void CloseOnGrant(const eng::Object* owner, LayerType offer) {
  // A grant can arrive with the popup closed, and closing the top group then would take down some
  // other screen.
  if (!Showing(offer)) return;
  LayerManager::Existing()->CloseLastLayerGroup();
  eng::StartTask(owner, CloseAgainNextFrame(offer));
}

}  // namespace OfferPopupParts
