/*
 * A purchase kept as three texts, which Fields() lists under their stored names for
 * RecordFormatter.
 */
#pragma once
// One completed store purchase.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct TransactionData {
  // Null and empty are separate states for these texts, so test for a value before dereferencing
  // one.
  NullableText ProductId;
  NullableText TransactionId;
  NullableText Receipt;

  static constexpr const char* RecordName = "TransactionData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("ProductId", &TransactionData::ProductId),
                           Field("TransactionId", &TransactionData::TransactionId),
                           Field("Receipt", &TransactionData::Receipt));
  }
};
using TransactionDataFormatter = RecordFormatter<TransactionData>;
