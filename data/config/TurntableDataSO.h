#pragma once
// A wheel model: its template and how long a turn takes.
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct TurntableDataSO {
  static constexpr const char* AssetType = "TurntableDataSO";
  std::int32_t TurntableId = 0;
  AssetAddress TurntablePrefab;
  float SpinDuration = 1.f;

  static void Fields(eng::FieldTable<TurntableDataSO>& t);
  // The wheel's turn speed is one turn over this duration.
  void OnLoaded(const ConfigCheck& c) const {
    c.Above0("SpinDuration", SpinDuration);
  }
};

DOVALETH_CONFIG_READER_EXTERN(TurntableDataSO);
