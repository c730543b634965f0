#pragma once
// The level driver. So far only the id of the current run, read by analytics.
#include <string>

class GameplayManager {
 public:
  // The id of the current run (campaign or challenge); empty before the first run.
  static inline std::string PlayID;
};
