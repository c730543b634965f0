#pragma once
// The pieces the offer tests stand on: a player in the main menu at a position, the purchase
// service answering the bus's catalogue queries from a test catalogue, and the offer manager
// with main-menu rows for some packs.
#include <initializer_list>
#include <memory>
#include <string>

#include "data/config/IAPProductSO.h"
#include "data/config/OfferPackSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

namespace offer_test {

inline std::shared_ptr<PlayerData> MainMenuPlayer(int timeline, int era, int level) {
  auto player = std::make_shared<PlayerData>();
  player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = timeline;
  player->LevelSaveData->EraId = era;
  player->LevelDisplay = level;
  DataManager::PlayerData = player;
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  return player;
}

inline IAPProduct Product(IAPCategory category, std::string id, IAPProductType type, std::vector<RewardItem> rewards) {
  IAPProduct p;
  p.Category = category;
  p.ProductID = std::move(id);
  p.ProductType = type;
  p.Rewards = std::move(rewards);
  return p;
}

inline PurchaseManager* StartPurchaseManager(std::shared_ptr<IAPProductSO> catalogue) {
  auto go = eng::GameObject::Create("Purchase");
  go->SetActive(false);
  PurchaseManager* pm = go->AddComponent<PurchaseManager>().Get();
  pm->iapProductSO = std::move(catalogue);  // it answers the bus's catalogue queries
  go->SetActive(true);
  return pm;
}

// Rows offered in the main menu from (timeline, era).
inline OfferPackManager* StartOfferManager(std::initializer_list<IAPCategory> packs, int timeline, int era) {
  auto go = eng::GameObject::Create("Offers");
  go->SetActive(false);
  OfferPackManager* offers = go->AddComponent<OfferPackManager>().Get();
  offers->offerPackSO = std::make_shared<OfferPackSO>();
  for (IAPCategory c : packs) {
    OfferPackData row;
    row.iapCategory = c;
    row.condition.appearType = AppearPlaceType::MainMenu;
    row.condition.timelineAppear = timeline;
    row.condition.eraAppear = era;
    offers->offerPackSO->offerPacks.push_back(row);
  }
  go->SetActive(true);
  return offers;
}

}  // namespace offer_test
