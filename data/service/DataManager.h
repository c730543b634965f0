#pragma once
// The data service: the one live save record through which every read and change of the
// player's state passes. So far it holds the record; loading, saving and the change
// operations come with the data service itself.
#include <memory>

#include "data/records/PlayerData.h"

class DataManager {
 public:
  // The live record; null until the record is initialised.
  static inline std::shared_ptr<::PlayerData> PlayerData;

  // The last entry of the battle-pass record's active-session list, or -1 without one.
  static int GetCurrentBattlePassSession();
};
