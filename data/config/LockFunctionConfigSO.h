/*
 * Holds one row per lockable feature with the timeline and era at which it opens.
 * GetLockFunctionData finds the row of a feature through a RowLookup over LockFunctionDatas, and
 * OnLoaded resets that lookup, so results kept from earlier rows are not used on a newly loaded
 * table.
 */
#pragma once
// Where in the campaign each lockable feature opens.
#include <unordered_map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

ENG_ENUM(FunctionLock, std::int32_t, Shop = 1, GemPremium = 2, EnergyPremium = 3, BonusEndGame = 4, GemCurrency = 5,
         EnergyJar = 6, HeroShop = 7, BattlePass = 8, Challenge = 9, Pet = 10, GrowthFund = 11)

struct LockFunctionData {
  FunctionLock FunctionName = FunctionLock::Shop;
  std::int32_t TimeLineUnlock = 0;  // a displayed timeline number
  std::int32_t EraUnlock = 0;
  static void Fields(eng::FieldTable<LockFunctionData>& t);
};

struct LockFunctionConfigSO {
  static constexpr const char* AssetType = "LockFunctionConfigSO";
  std::vector<LockFunctionData> LockFunctionDatas;
  static void Fields(eng::FieldTable<LockFunctionConfigSO>& t);

  const LockFunctionData* GetLockFunctionData(FunctionLock feature) const {
    // The key is read from the row by the lambda, so the order of the rows matters only when a
    // feature is listed twice.
    return _lockFunctionCache.Find(LockFunctionDatas, feature,
                                   [](const LockFunctionData& e) { return e.FunctionName; });  // first wins
  }
  void OnLoaded(const ConfigCheck&) { _lockFunctionCache.Reset(); }

 private:
  RowLookup<FunctionLock> _lockFunctionCache;
};

DOVALETH_CONFIG_READER_EXTERN(LockFunctionConfigSO);
