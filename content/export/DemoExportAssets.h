#pragma once
// Demonstration configuration assets whose records exercise the export mapping; nothing in
// the game uses them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigField.h"

// Five price numbers, a cached total the export skips, a private value exported under the
// record's name "ImportantPrivateValue" by the authoring side, and a private value that is not.
struct DemoPrice {
  static constexpr const char* AssetType = "DemoPrice";
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Ads = 0;
  std::int32_t EventId = 0;
  std::int32_t Trophy = 0;
  std::int32_t cachedTotal = 0;
  std::int32_t _importantValue = 0;
  std::int32_t _scratch = 0;

  // Fields without a counterpart in the record that are not reported as missing.
  static constexpr std::array<std::string_view, 1> IgnoreExport{"cachedTotal"};
  static void Fields(eng::FieldTable<DemoPrice>& t);
};

// Name and health as values; the icon and the template as addresses; and a plain text that
// happens to be named like an address field.
struct DemoCharacter {
  static constexpr const char* AssetType = "DemoCharacter";
  std::string CharacterName;
  std::int32_t Health = 0;
  AssetAddress Icon;
  AssetAddress Prefab;
  std::string PrefabAddress;

  static void Fields(eng::FieldTable<DemoCharacter>& t);
};

// A nested price asset and a list of them.
struct DemoWeapon {
  static constexpr const char* AssetType = "DemoWeapon";
  std::string WeaponName;
  std::int32_t Damage = 0;
  std::shared_ptr<DemoPrice> UpgradePrice;
  std::vector<std::shared_ptr<DemoPrice>> LevelPrices;

  static void Fields(eng::FieldTable<DemoWeapon>& t);
};
