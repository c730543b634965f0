#pragma once
// Small types shared by the placeholder list, its entries, elements and cursors.
#include <any>
#include <cstdint>

#include "engine/async/Task.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldTable.h"

// Inner margins of a list's content, in whole units.
struct Vector4D {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  bool operator==(const Vector4D&) const = default;
  ENG_FIELDS(Vector4D, left, right, top, bottom)
};

// Fixed elements cap how many of them share a line.
enum class IFS_ElementType : std::int32_t { Flexible = 0, Fixed = 1 };
ENG_ENUM_TABLE(IFS_ElementType, Flexible, Fixed)

// The list's axis: 0 horizontal, 1 vertical; any other value lays out and hides nothing.
namespace IFS_Axis {
constexpr int Horizontal = 0;
constexpr int Vertical = 1;
}  // namespace IFS_Axis

// The component of an element that takes the entry's payload. The element starts the load
// and does not wait for it; a failure goes to the unobserved-task sink.
class IDataLoader {
 public:
  virtual ~IDataLoader() = default;
  virtual eng::Task<void> SetupData(std::any data) = 0;
};
