#pragma once
// What every downloadable content record shares: it is written and read in the binary object
// format through its member table, and references to other assets travel as address texts
// (members ending in "Address" or "Addresses"; "N/A" and "None" mean no asset).
#include <memory>
#include <tuple>

#include "data/records/BinaryFormat.h"
#include "engine/reflect/FieldTable.h"

#define CONTENT_MEMBER(Type, name) Field(#name, &Type::name)
#define CONTENT_MEMBER_TUPLE_(Type, name) , std::make_tuple(CONTENT_MEMBER(Type, name))

// A record's name and its member table, the members listed in the order they travel.
#define CONTENT_RECORD(Type, ...)                       \
  static constexpr const char* RecordName = #Type;      \
  static constexpr auto Fields() {                      \
    return std::tuple_cat(std::tuple<>() ENG_PP_FOR_EACH(CONTENT_MEMBER_TUPLE_, Type, __VA_ARGS__)); \
  }                                                     \
  static_assert(true)

template <typename T>
struct ExportRecord {
  // A null record writes the single header byte 255.
  static void Serialize(BinaryWriter& w, const std::shared_ptr<T>& record) { binfmt::WriteRecord(w, record.get()); }
  // A null slot receives a new record; a filled slot keeps its identity and takes the values
  // read (members missing from the data read as a new record's). A null record in the data
  // empties the slot.
  static void Deserialize(BinaryReader& r, std::shared_ptr<T>& slot) {
    auto read = binfmt::ReadRecord<T>(r);
    if (read && slot)
      *slot = std::move(*read);
    else
      slot = std::move(read);
  }
};
