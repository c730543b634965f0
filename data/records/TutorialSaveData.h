/*
 * One tutorial's progress, described by name for RecordFormatter.
 */
#pragma once
// One tutorial's completed steps, in completion order.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct TutorialSaveData {
  NullableText TutorialID;
  // Starts as an empty list rather than null; CheckTutorialStarted() takes either to mean that the
  // tutorial has not started.
  NullableList<std::int32_t> StepComplete = std::vector<std::int32_t>{};

  static constexpr const char* RecordName = "TutorialSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("TutorialID", &TutorialSaveData::TutorialID),
                           Field("StepComplete", &TutorialSaveData::StepComplete));
  }
};
using TutorialSaveDataFormatter = RecordFormatter<TutorialSaveData>;
