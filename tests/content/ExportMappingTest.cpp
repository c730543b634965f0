// The export mapper between configuration assets and their content records: name rules, the
// order of the copy rules, addresses loaded or copied as text, lists following the record, and
// the validation of every pair.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ContentTestWorld.h"
#include "content/export/AddressableSerializationHelper.h"
#include "data/config/ConfigLoader.h"
#include "engine/reflect/FieldCodecs.h"

namespace {

using Mapper = AddressableAutoMapper;
using Helper = AddressableSerializationHelper;

// The export name drops one leading underscore and then raises the first letter, so "__twice"
// keeps its second underscore. The base name loses a single "Address" or "Addresses" ending:
// "AddressesAddress" becomes "Addresses", and "Address" alone becomes empty.
TEST(ExportMappingNames, ExportAndBaseNames) {
  struct Case {
    const char* name;
    const char* exportName;
    const char* baseName;
  };
  const Case cases[] = {
      {"propertyOverrides", "PropertyOverrides", "propertyOverrides"},
      {"_secret", "Secret", "_secret"},
      {"__twice", "_twice", "__twice"},
      {"", "", ""},
      {"_", "", "_"},
      {"EraAddresses", "EraAddresses", "Era"},
      {"MapDataAddress", "MapDataAddress", "MapData"},
      {"Address", "Address", ""},
      {"AddressesAddress", "AddressesAddress", "Addresses"},
      {"Addressed", "Addressed", "Addressed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Mapper::GetExportFieldName(c.name), c.exportName);
    EXPECT_EQ(Mapper::GetBaseFieldName(c.name), c.baseName);
  }
  // The order matters as well as the content: the base name, its underscore form and its
  // lower-case form come first, then the same three with a plural "s". "EraAddresses" reaches a
  // field called Eras through the fourth.
  EXPECT_EQ(Mapper::BaseNameCandidates("EraAddresses"),
            (std::vector<std::string>{"Era", "_Era", "era", "Eras", "_Eras", "eras"}));
}

TEST(ExportMappingApply, PlainValuesAddressesAsTextAndTheSameNamedFieldFirst) {
  // The old addresses make an untouched member distinguishable from one that was overwritten or
  // cleared.
  DemoCharacter target;
  target.Prefab.Address = "templates/Old";
  target.Icon.Address = "pictures/Old";
  DemoCharacterExportData record;
  record.CharacterName = "Knight";
  record.Health = 40;
  record.IconAddress = "pictures/Knight";
  record.PrefabAddress = "templates/Knight";
  ASSERT_TRUE(Helper::ApplyDemoCharacter(&target, &record));
  EXPECT_EQ(target.CharacterName, "Knight");
  EXPECT_EQ(target.Health, 40);
  EXPECT_EQ(target.Icon.Address, "pictures/Knight") << "a picture address is copied as text";
  EXPECT_EQ(target.PrefabAddress, "templates/Knight") << "the same-named text takes the member";
  EXPECT_EQ(target.Prefab.Address, "templates/Old") << "and the address rule does not run";

  // Four ways to say "no asset": both placeholder words, the empty text and null. Each must leave
  // the icon without an address, never with the literal word "None" or "N/A" in it.
  for (const NullableText& none : {NullableText("N/A"), NullableText("None"), NullableText(""), NullableText()}) {
    record.IconAddress = none;
    record.CharacterName.reset();
    ASSERT_TRUE(Helper::ApplyDemoCharacter(&target, &record));
    EXPECT_TRUE(target.Icon.Address.empty()) << none.value_or("null");
    EXPECT_EQ(target.CharacterName, "") << "a null text is the empty text";
  }
  // A missing target or record counts as success with nothing to do, not as an error.
  EXPECT_TRUE(Helper::ApplyDemoCharacter(nullptr, &record));
  EXPECT_TRUE(Helper::ApplyDemoCharacter(&target, nullptr));
}

// Gem is always one more than Cash, so a mix-up of the two fields shows. The 99 has no field of
// the same name in the target and must not arrive there.
std::shared_ptr<DemoPriceExportData> PriceRecord(int cash) {
  auto p = std::make_shared<DemoPriceExportData>();
  p->Cash = cash;
  p->Gem = cash + 1;
  p->ImportantPrivateValue = 99;
  return p;
}

// Every case starts from a target list of two entries and must end with the record's length: four
// when grown, one when cut, none for a null or empty list.
TEST(ExportMappingApply, NestedRecordsAndListsFollowTheRecord) {
  struct Case {
    const char* what;
    NullableList<RecordRef<DemoPriceExportData>> levels;
    std::vector<int> expectedCash;  // -1: a null entry
  };
  const Case cases[] = {
      {"a null list empties the field", std::nullopt, {}},
      {"an empty list empties the field", std::vector<RecordRef<DemoPriceExportData>>{}, {}},
      {"grown, a null entry stays null", std::vector<RecordRef<DemoPriceExportData>>{PriceRecord(1), nullptr, PriceRecord(3), PriceRecord(4)}, {1, -1, 3, 4}},
      {"cut from its end", std::vector<RecordRef<DemoPriceExportData>>{PriceRecord(7)}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoWeapon target;
    target.LevelPrices = {std::make_shared<DemoPrice>(), std::make_shared<DemoPrice>()};
    // Holding the first entry lets the test compare identity afterwards: anyone else sharing that
    // entry sees the new values, because it is not replaced by a new object.
    const auto kept = target.LevelPrices[0];
    DemoWeaponExportData record;
    record.LevelPrices = c.levels;
    ASSERT_TRUE(Helper::ApplyDemoWeapon(&target, &record));
    ASSERT_EQ(target.LevelPrices.size(), c.expectedCash.size());
    for (std::size_t i = 0; i < c.expectedCash.size(); ++i) {
      if (c.expectedCash[i] < 0) {
        EXPECT_EQ(target.LevelPrices[i], nullptr) << i;
        continue;
      }
      ASSERT_TRUE(target.LevelPrices[i]) << i;
      EXPECT_EQ(target.LevelPrices[i]->Cash, c.expectedCash[i]) << i;
      EXPECT_EQ(target.LevelPrices[i]->Gem, c.expectedCash[i] + 1) << i;
      EXPECT_EQ(target.LevelPrices[i]->_importantValue, 0) << "only same-named fields are copied";
    }
    if (!c.expectedCash.empty()) { EXPECT_EQ(target.LevelPrices[0], kept) << "an existing entry is written in place"; }
  }

  // A single nested record treats null differently from a list: a null list empties its field,
  // while a null record leaves the field as it was.
  DemoWeapon target;
  DemoWeaponExportData record;
  ASSERT_TRUE(Helper::ApplyDemoWeapon(&target, &record));
  EXPECT_EQ(target.UpgradePrice, nullptr) << "a null nested record changes nothing";
  record.UpgradePrice = PriceRecord(5);
  ASSERT_TRUE(Helper::ApplyDemoWeapon(&target, &record));
  ASSERT_TRUE(target.UpgradePrice) << "a null target is created";
  EXPECT_EQ(target.UpgradePrice->Cash, 5);
}

// Here the target holds its nested parts by value, not through pointers, so a null entry in the
// record cannot stay null. The list also shrinks from three entries to two.
TEST(ExportMappingApply, NestedValuesInPlace) {
  HeroListDataSO heroes;
  heroes.HeroList.resize(3);
  // The record never sets the matching address, so this value shows that a null address clears the
  // member, where a null nested record would have left it alone.
  heroes.HeroList[0].CardData.Vfx.Address = "vfx/Keep";
  HeroListDataSOExportData record;
  auto tuple = std::make_shared<HeroListDataSO_HeroTupleExportData>();
  tuple->ID = 12;
  tuple->CardData = std::make_shared<HeroListDataSO_CardDataExportData>();
  tuple->CardData->PrefabAddress = "templates/Hero12";
  tuple->CardData->SpriteAddress = "None";
  auto upgrade = std::make_shared<HeroListDataSO_UpgradeInfoExportData>();
  upgrade->Level = 2;
  upgrade->Price = std::make_shared<PriceExportData>();
  upgrade->Price->Gem = 30;
  tuple->UpgradeInfoList = std::vector<RecordRef<HeroListDataSO_UpgradeInfoExportData>>{upgrade};
  record.HeroList = std::vector<RecordRef<HeroListDataSO_HeroTupleExportData>>{tuple, nullptr};
  record.HeroUnlocked = std::vector<std::int32_t>{1, 2};
  ASSERT_TRUE(Helper::ApplyHeroListDataSO(&heroes, &record));
  ASSERT_EQ(heroes.HeroList.size(), 2u);
  const HeroTuple& t = heroes.HeroList[0];
  EXPECT_EQ(t.ID, 12);
  EXPECT_EQ(t.CardData.Prefab.Address, "templates/Hero12");
  EXPECT_EQ(t.CardData.Sprite.Address, "");
  EXPECT_EQ(t.CardData.Vfx.Address, "") << "a null address is no asset";
  ASSERT_EQ(t.UpgradeInfoList.size(), 1u);
  EXPECT_EQ(t.UpgradeInfoList[0].Level, 2);
  EXPECT_EQ(t.UpgradeInfoList[0].Price.Gem, 30);
  EXPECT_EQ(heroes.HeroList[1].ID, HeroTuple{}.ID) << "a null entry is a default value";
}

// Apply compares the names exactly, including case. The record holds an empty list, which would
// have emptied the single override if the two names had matched.
TEST(ExportMappingApply, AnExportNameAloneIsNotCopied) {
  SpawnableObject placed;
  placed.propertyOverrides.push_back(std::make_shared<FireGateOverride>());
  SpawnableObjectExportData record;
  record.PositionOnMap = 12.5f;
  record.PrefabAddress = "templates/Gate";
  record.PropertyOverrides = std::vector<RecordRef<ItemUnitPropertyOverrideExportData>>{};
  ASSERT_TRUE(Helper::ApplySpawnableObject(&placed, &record));
  EXPECT_EQ(placed.PositionOnMap, 12.5f);
  EXPECT_EQ(placed.Prefab.Address, "templates/Gate");
  EXPECT_EQ(placed.propertyOverrides.size(), 1u) << "\"PropertyOverrides\" is not \"propertyOverrides\"";
  // Validation compares export names instead, where "propertyOverrides" becomes
  // "PropertyOverrides". An empty result here therefore does not prove that Apply copies the
  // field.
  const auto missing = Mapper::ValidateMapping<SpawnableObject, SpawnableObjectExportData>();
  EXPECT_EQ(missing, std::vector<std::string>{}) << "but the validation counts it as matched";
}

// The opposite direction, from configuration to record. Null entries keep their place in a list,
// so the indexes of both sides still line up.
TEST(ExportMappingMap, AddressesComeOutEmptyAndNestedRecordsAreMapped) {
  EXPECT_EQ(Helper::MapDemoWeapon(nullptr), nullptr);
  DemoWeapon weapon;
  weapon.WeaponName = "Axe";
  weapon.Damage = 9;
  weapon.UpgradePrice = std::make_shared<DemoPrice>();
  weapon.UpgradePrice->Trophy = 4;
  weapon.LevelPrices = {nullptr, std::make_shared<DemoPrice>()};
  weapon.LevelPrices[1]->Cash = 8;
  auto r = Helper::MapDemoWeapon(&weapon);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->WeaponName, "Axe");
  EXPECT_EQ(r->Damage, 9);
  ASSERT_TRUE(r->UpgradePrice);
  EXPECT_EQ(r->UpgradePrice->Trophy, 4);
  ASSERT_TRUE(r->LevelPrices);
  ASSERT_EQ(r->LevelPrices->size(), 2u);
  EXPECT_EQ((*r->LevelPrices)[0], nullptr);
  EXPECT_EQ((*r->LevelPrices)[1]->Cash, 8);

  DemoCharacter c;
  c.Icon.Address = "pictures/Knight";
  c.Prefab.Address = "templates/Knight";
  c.PrefabAddress = "kept";
  auto cr = Helper::MapDemoCharacter(&c);
  EXPECT_EQ(cr->IconAddress, std::string()) << "the game cannot tell an asset's address";
  EXPECT_EQ(cr->PrefabAddress, "kept") << "the same-named text wins";

  EraDataSO era;
  // Three contents give three addresses whether or not the entry is null. Each is a present but
  // empty text, not a null one.
  era.Contents = {nullptr, std::make_shared<ContentDataSO>(), nullptr};
  era.EraName = "E";
  auto er = Helper::MapEraDataSO(&era);
  EXPECT_EQ(er->EraName, "E");
  EXPECT_EQ(er->MapDataAddress, std::string()) << "also for a null reference";
  ASSERT_TRUE(er->ContentAddresses);
  EXPECT_EQ(*er->ContentAddresses, (std::vector<NullableText>(3, std::string())));
}

// Loads through the game's configuration, as the timeline import does.
class ExportMappingWorld : public content_test::ContentTestWorld {};

TEST_F(ExportMappingWorld, AddressListsLoadConfigurationAssets) {
  auto timeline = Timeline(1);
  ASSERT_TRUE(timeline);
  const auto eras = timeline->Eras;
  ASSERT_GE(eras.size(), 2u);
  // Apply writes into a copy, so the timeline held by the configuration keeps its values. The
  // copied list still shares the same era objects, which makes the pointer comparisons below
  // possible.
  TimelineDataSO target = *timeline;

  TimelineDataSOExportData record;
  record.TimelineName = "Downloaded";
  record.IsUnlockedByDefault = !target.IsUnlockedByDefault;
  ASSERT_TRUE(Helper::ApplyTimelineDataSO(&target, &record));
  EXPECT_EQ(target.Eras, eras) << "a null address list leaves the assets";
  EXPECT_EQ(target.TimelineName, "Downloaded");
  EXPECT_EQ(target.IsUnlockedByDefault, record.IsUnlockedByDefault);

  // Each "no asset" form takes a slot of its own and yields null, so five addresses give five
  // entries. None of them counts as a failure.
  record.EraAddresses = std::vector<NullableText>{"eras/T1_E2", "N/A", "None", "", std::nullopt};
  ASSERT_TRUE(Helper::ApplyTimelineDataSO(&target, &record));
  ASSERT_EQ(target.Eras.size(), 5u);
  EXPECT_EQ(target.Eras[0], eras[1]) << "the configuration's own asset";
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(target.Eras[i], nullptr) << i;

  // The bad address comes first on purpose, to show that the work goes on after it. A false result
  // thus means "written with gaps", not "unchanged", and the error names the slot.
  record.EraAddresses = std::vector<NullableText>{"eras/NoSuchEra", "eras/T1_E1"};
  record.TimelineName = "Again";
  std::string error;
  EXPECT_FALSE(Helper::ApplyTimelineDataSO(&target, &record, &error));
  EXPECT_NE(error.find("Eras[0]"), std::string::npos) << error;
  ASSERT_EQ(target.Eras.size(), 2u);
  EXPECT_EQ(target.Eras[0], nullptr) << "an address that cannot be loaded leaves null";
  EXPECT_EQ(target.Eras[1], eras[0]) << "and the rest is still written";
  EXPECT_EQ(target.TimelineName, "Again");
}

// A single address that is null clears its reference, unlike a null address list, which leaves the
// assets in place.
TEST_F(ExportMappingWorld, SingleAddressesLoadOrNull) {
  auto era = Timeline(1)->Eras[0];
  ASSERT_TRUE(era && era->MapData);
  EraDataSO target = *era;
  EraDataSOExportData record;
  record.EraIndex = era->EraIndex;
  record.MapDataAddress = "N/A";
  record.BackgroundSpriteAddress = "pictures/Sky";
  ASSERT_TRUE(Helper::ApplyEraDataSO(&target, &record));
  EXPECT_EQ(target.MapData, nullptr);
  EXPECT_EQ(target.BackgroundSprite.Address, "pictures/Sky");
  EXPECT_EQ(target.CharacterList, nullptr) << "a null address is no asset";

  // This address exists but leads to an asset of another type. It is treated like one that cannot
  // be loaded: the member is null, the call returns false and the error names the field.
  record.MapDataAddress = "eras/T1_E1";
  std::string error;
  EXPECT_FALSE(Helper::ApplyEraDataSO(&target, &record, &error)) << "an era is no map";
  EXPECT_EQ(target.MapData, nullptr);
  EXPECT_NE(error.find("MapData"), std::string::npos) << error;
}

// Every pair: the configuration fields its record cannot hold. What is listed is what the
// records leave out on purpose; lower-case override switches are matched by their export
// names, address members by the base names Apply uses, and "_" or ignored fields are silent.
TEST(ExportMappingValidate, EveryPair) {
  // Only pairs with gaps are listed; a pair that is not found here must validate with no missing
  // field at all.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Price", {"ChallengeToken", "PetFeed"}},
      {"AllHeroesDataSO", {"HeroInShop"}},
      {"CampaignConfigSO", {"CampaignLoop"}},
      {"CharacterFactoryUpgradeDataSO", {"upgradeValues"}},
      {"ContentDataSO", {"HasBoss"}},
  };
  // The count guards the list itself: a pair added or dropped changes the total, even if its
  // validation would pass.
  std::size_t pairs = 0;
// Expanded once for each pair in CONTENT_EXPORT_PAIRS. The extra parentheses around the
// ValidateMapping call keep the comma between its template arguments from splitting the argument
// of EXPECT_EQ.
#define CONTENT_EXPORT_VALIDATE_(Name, Config, Record)                                  \
  {                                                                                     \
    ++pairs;                                                                            \
    auto it = expected.find(#Name);                                                     \
    EXPECT_EQ((Mapper::ValidateMapping<Config, Record>()),                              \
              it == expected.end() ? std::vector<std::string>{} : it->second) << #Name; \
  }
  CONTENT_EXPORT_PAIRS(CONTENT_EXPORT_VALIDATE_)
#undef CONTENT_EXPORT_VALIDATE_
  EXPECT_EQ(pairs, 47u);
}

// The note of an asset field without its address member names the member it expects.
struct AssetsWithoutAddresses {
  AssetAddress Picture;
  std::vector<std::shared_ptr<EraDataSO>> Eras;
  std::int32_t Count = 0;
  // The order given here is the order in which the missing fields are reported.
  static void Fields(eng::FieldTable<AssetsWithoutAddresses>& t) { ENG_FIELD_LIST(t, Picture, Eras, Count); }
};

// A picture expects its own name plus "Address", while a list drops its plural "s" first, so Eras
// expects EraAddresses. Count is no asset and is reported by its bare name. The second record does
// have EraAddresses, so Eras disappears from its result.
TEST(ExportMappingValidate, AssetFieldsNameTheAddressMemberTheyExpect) {
  EXPECT_EQ((Mapper::ValidateMapping<AssetsWithoutAddresses, DemoPriceExportData>()),
            (std::vector<std::string>{"Picture (expected PictureAddress)", "Eras (expected EraAddresses)", "Count"}));
  EXPECT_EQ((Mapper::ValidateMapping<AssetsWithoutAddresses, TimelineDataSOExportData>()),
            (std::vector<std::string>{"Picture (expected PictureAddress)", "Count"}));
}

}  // namespace
