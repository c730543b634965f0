#pragma once
// The offer chain and the questions every offer screen asks: which packs may be offered now,
// whether one pack may show, and whether its last chance has come. The main menu's popup
// queue starts a chain; each offer popup's close action takes the next step, until no valid
// pack is left and OnOfferPackClosed is raised.
#include <deque>
#include <memory>
#include <vector>

#include "data/config/OfferPackSO.h"
#include "framework/core/MonoSingleton.h"

class OfferPackManager : public MonoSingleton<OfferPackManager> {
 public:
  // Left empty in the scene: the loaded offer table is taken.
  std::shared_ptr<OfferPackSO> offerPackSO;

  static void Fields(eng::FieldTable<OfferPackManager>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  const OfferPackData* GetOfferPackData(IAPCategory category) const;
  std::vector<const OfferPackData*> GetValidOfferPacks() const;
  bool CanShowPackBundle(IAPCategory category) const;
  bool IsShowLastTime(IAPCategory category) const;

  // One step of the chain; isReset starts a new chain. Packs without a product are passed
  // over, packs of another product type are recorded as offered and passed over, so every
  // chain ends with OnOfferPackClosed.
  void ShowOfferPack(bool isReset);

  const std::deque<const OfferPackData*>& PendingOffers() const { return pendingOffers; }
  const std::vector<const OfferPackData*>& ShownOffers() const { return shownOffers; }

 private:
  const OfferPackSO* Table() const;
  void RecordShown(const OfferPackData* pack);

  std::deque<const OfferPackData*> pendingOffers;
  std::vector<const OfferPackData*> shownOffers;
  // The table the rows above point into; a new table (content update) starts a new chain.
  const OfferPackSO* rowsOf_ = nullptr;
};
