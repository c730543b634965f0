#pragma once
// The body record of backend requests: the device id and a payload text.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct PayloadData {
  NullableText DeviceId;
  NullableText Json;

  static constexpr const char* RecordName = "PayloadData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("DeviceId", &PayloadData::DeviceId),
                           Field("Json", &PayloadData::Json));
  }
};
using PayloadDataFormatter = RecordFormatter<PayloadData>;
