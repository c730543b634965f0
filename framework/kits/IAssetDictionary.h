#pragma once
// The untyped face of an enum-keyed asset table, for the registry and tools.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class IAssetDictionary {
 public:
  virtual ~IAssetDictionary() = default;
  virtual std::type_index EnumType() const = 0;
  virtual std::type_index ObjectType() const = 0;
  virtual std::vector<std::string> GetEnumNames() const = 0;
  virtual int PoolSize() const = 0;
  virtual std::shared_ptr<void> GetItem(int index) const = 0;
  virtual void SetItem(int index, std::shared_ptr<void> value) = 0;
};
