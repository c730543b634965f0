#pragma once
// The record of a capacity gate: the cards it gives the wheel, one request per soldier level
// that the conveyor brought to it.
#include <vector>

#include "data/config/StatModifierData.h"
#include "gameplay/wheel/CardSpawnRequestData.h"

struct CapacityIncreaseGateData : StatModifierData {
  std::vector<CardSpawnRequestData> RequestDataList;

  // A new run of the gate starts with no cards to give.
  void ResetValue() override { RequestDataList.clear(); }

  // The requests are gathered in play, never authored.
  static void Fields(eng::FieldTable<CapacityIncreaseGateData>& t) { t.Base<StatModifierData>(); }
};
