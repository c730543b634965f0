#pragma once
// The static data service that holds the one live player record. Only what the services
// layer reads is here so far: the record and the tutorial check.
#include <memory>
#include <string>

#include "data/records/PlayerData.h"

class DataManager {
 public:
  // The live record; null until it has been loaded.
  static inline std::shared_ptr<::PlayerData> PlayerData;

  // True when the record holds the tutorial and at least one of its steps is complete.
  static bool CheckTutorialStarted(const std::string& key);
};
