#pragma once
// One typed Map/Apply pair per exportable type, all built on the export mapper: MapX (source)
// gives the record of X (null for a null source); ApplyX (target, record) writes the record onto
// X (nothing when either is null) and returns false, with the reason, when an address that names
// an asset could not be loaded (the reference is left null).
#include <memory>
#include <string>

#include "content/export/AddressableAutoMapper.h"

class AddressableSerializationHelper {
 public:
#define CONTENT_EXPORT_HELPER_PAIR_(Name, Config, Record)                                         \
  static std::shared_ptr<Record> Map##Name(const Config* source) {                                \
    return AddressableAutoMapper::Map<Record>(source);                                            \
  }                                                                                               \
  static bool Apply##Name(Config* target, const Record* record, std::string* error = nullptr) {   \
    return AddressableAutoMapper::Apply<Record>(target, record, error);                           \
  }
  CONTENT_EXPORT_PAIRS(CONTENT_EXPORT_HELPER_PAIR_)
#undef CONTENT_EXPORT_HELPER_PAIR_
};
