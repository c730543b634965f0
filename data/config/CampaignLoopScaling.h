#pragma once
// Once the campaign has been completed and repeats, progression and price lookups grow:
// number = base + n x loop row, with n the number of completed loops. The base comes from
// the same kind of table of the era with the player's era id in timeline 5 (when there is
// one), the loop row from the campaign-loop table of that era id.
#include <memory>
#include <optional>

#include "data/records/Price.h"

struct EraDataSO;
struct CampaignLoopSO;
struct CampaignLoopEraConfig;

struct CampaignLoopScaling {
  int LoopAmount = 0;                          // n, at least 1
  std::shared_ptr<EraDataSO> BaseEra;          // timeline 5's era of the player's era id, or null
  std::shared_ptr<CampaignLoopEraConfig> Loop;  // null when the campaign has no loop table

  // Nothing when no scaling applies: no player record, n below 1, a challenge is current,
  // or the configuration holder has no campaign.
  static std::optional<CampaignLoopScaling> Current();

  // The tables of one kind that scale `self`: the base era's and the loop's, each null when
  // missing or when it is `self` itself.
  template <typename Table>
  struct Tables {
    const Table* base = nullptr;
    const Table* loop = nullptr;
  };
  template <typename Table>
  Tables<Table> TablesOf(const Table* self, std::shared_ptr<Table> EraDataSO::*eraTable,
                         std::shared_ptr<Table> CampaignLoopEraConfig::*loopTable) const {
    Tables<Table> t;
    if (BaseEra)
      if (const Table* b = ((*BaseEra).*eraTable).get(); b != self) t.base = b;
    if (Loop)
      if (const Table* l = ((*Loop).*loopTable).get(); l != self) t.loop = l;
    return t;
  }

  // The base and loop rows of one lookup, `rowOf` being the kind's plain lookup: the base is
  // the base table's row, or `own` when there is none; the loop is null when there is no
  // usable loop table or row (the lookup then falls back as its table prescribes).
  template <typename Row>
  struct Rows {
    const Row* base = nullptr;
    const Row* loop = nullptr;
  };
  template <typename Table, typename Row, typename RowOf>
  Rows<Row> RowsOf(const Table* self, const Row* own, std::shared_ptr<Table> EraDataSO::*eraTable,
                   std::shared_ptr<Table> CampaignLoopEraConfig::*loopTable, RowOf&& rowOf) const {
    const Tables<Table> t = TablesOf(self, eraTable, loopTable);
    Rows<Row> r;
    r.base = own;
    if (t.base)
      if (const Row* b = rowOf(*t.base)) r.base = b;
    if (t.loop) r.loop = rowOf(*t.loop);
    return r;
  }

  int Scale(int base, int loop) const { return base + LoopAmount * loop; }
  Price Scale(const Price& base, const Price& loop) const { return Scale(base, loop, LoopAmount); }
  static Price Scale(const Price& base, const Price& loop, int n) {
    Price p;
    p.Cash = base.Cash + n * loop.Cash;
    p.Gem = base.Gem + n * loop.Gem;
    p.Ads = base.Ads + n * loop.Ads;
    p.EventId = base.EventId + n * loop.EventId;
    p.Trophy = base.Trophy + n * loop.Trophy;
    p.ChallengeToken = base.ChallengeToken + n * loop.ChallengeToken;
    p.PetFeed = 0;  // pet food never grows with the loop
    return p;
  }
};
