/*
 * Checks the binary form of the export records in both directions: the exact bytes a record
 * writes, and what reading given bytes yields or refuses. Write and Read wrap the records' static
 * Serialize and Deserialize so that the tests can work on plain byte vectors. A record opens with
 * a one-byte member count, 0xFF meaning a null record, and its members follow in order. Input that
 * breaks the form shows up as BinaryFormatError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/export/CampaignExportData.h"
#include "content/export/OverrideExportData.h"
#include "content/export/TableExportData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Read as a little-endian 32-bit length this is -1, which marks a null text or a null list. A null
// nested record is a single 0xFF instead.
const Bytes kNullText = {0xFF, 0xFF, 0xFF, 0xFF};
const Bytes kZero4 = {0, 0, 0, 0};

template <typename T>
Bytes Write(const T& record) {
  BinaryWriter w;
  // Serialize takes a shared_ptr, so the record is copied into a new one. Nested records are
  // shared with the original, not cloned.
  T::Serialize(w, std::make_shared<T>(record));
  return w.Take();
}

template <typename T>
std::shared_ptr<T> Read(const Bytes& bytes) {
  BinaryReader r(bytes);
  // The slot starts out null, so Deserialize has to create the record itself. It stays null when
  // the header is 0xFF.
  std::shared_ptr<T> slot;
  T::Deserialize(r, slot);
  return slot;
}

TEST(ExportRecords, WorkedExamplesByteForByte) {
  TimelineDataSOExportData timeline;
  timeline.TimelineIndex = 2;
  timeline.Description = "";
  timeline.IsUnlockedByDefault = true;
  EXPECT_EQ(Write(timeline), Cat({{0x05}, {0x02, 0, 0, 0}, kNullText, kZero4, kNullText, {0x01}}));
  // One header byte, four for the index, three four-byte fields and one flag byte: 1 + 4 + 12 + 1
  // = 18.
  EXPECT_EQ(Write(timeline).size(), 18u);

  CapacityFactoryOverrideExportData factory;
  factory.OverrideValue = true;
  factory.Armor = 10;
  factory.LeftOffset = 0.5f;
  // Four members: the flag, 10 as an int, 0.5f (0x3F000000, low byte first) and one member left at
  // zero.
  EXPECT_EQ(Write(factory), Cat({{0x04, 0x01}, {0x0A, 0, 0, 0}, {0, 0, 0, 0x3F}, kZero4}));

  PriceExportData price;
  price.Cash = 100;
  Bytes expected = {0x05, 0x64, 0, 0, 0};
  // After the header and Cash come 16 zero bytes for the other four members: 1 + 4 + 16 = 21.
  expected.resize(21, 0);
  EXPECT_EQ(Write(price), expected);
}

// Bytes a record would hold after a header of `count`, and what reading them must give.
TEST(ExportRecords, HeaderRules) {
  // Header 0: every member keeps a new record's value.
  auto t0 = Read<TimelineDataSOExportData>({0x00});
  ASSERT_TRUE(t0);
  EXPECT_EQ(t0->TimelineIndex, 0);
  EXPECT_FALSE(t0->TimelineName || t0->Description || t0->EraAddresses || t0->IsUnlockedByDefault);

  // Header 3: index, name and description; the list reads null and the flag false.
  auto t3 = Read<TimelineDataSOExportData>(Cat({{0x03, 0x07, 0, 0, 0}, {0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'a', 'b'}, kZero4}));
  ASSERT_TRUE(t3);
  EXPECT_EQ(t3->TimelineIndex, 7);
  // The length FD FF FF FF is -3, the complement of 2, and announces two UTF-8 bytes. The 2 after
  // it is the length in UTF-16 units.
  EXPECT_EQ(t3->TimelineName, "ab");
  EXPECT_EQ(t3->Description, "");
  EXPECT_FALSE(t3->EraAddresses);
  EXPECT_FALSE(t3->IsUnlockedByDefault);

  EXPECT_EQ(Read<TimelineDataSOExportData>({0xFF}), nullptr);
  // The record has five members, so a count of six is refused rather than the extra one being
  // skipped.
  EXPECT_THROW(Read<TimelineDataSOExportData>({0x06}), BinaryFormatError);
  EXPECT_THROW(Read<TimelineDataSOExportData>({}), BinaryFormatError);
  EXPECT_THROW(Read<TimelineDataSOExportData>({0x05, 0x02, 0}), BinaryFormatError);  // cut short

  auto health = Read<HealthComponentOverrideExportData>({0x01, 0x01});
  ASSERT_TRUE(health);
  EXPECT_TRUE(health->OverrideMaxHp);
  // The count of 1 covers the flag alone, so MaxHp keeps a new record's value.
  EXPECT_EQ(health->MaxHp, 0);

  auto trophy = Read<DropTrophyEffectOverrideExportData>(Cat({{0x01}, {0, 0, 0x80, 0x3F}, {0, 0, 0, 0x40}}));
  ASSERT_TRUE(trophy);
  // A vector is one member although it takes eight bytes: 0x3F800000 is 1.0f and 0x40000000 is
  // 2.0f.
  EXPECT_EQ(trophy->CurrencyValue, eng::Vector2(1.f, 2.f));
  EXPECT_FALSE(trophy->CanDrop);

  EXPECT_THROW(Read<CharacterFactoryUpgradeDataSOExportData>({0x01}), BinaryFormatError);
  EXPECT_TRUE(Read<CharacterFactoryUpgradeDataSOExportData>({0x00}));
  EXPECT_THROW(Read<SpeedBoardOverrideExportData>({0x03}), BinaryFormatError);
  EXPECT_THROW(Read<HeroStatOverrideExportData>({0x02}), BinaryFormatError);
}

TEST(ExportRecords, PlacedObjectCarriesOnlyItsOverrideCount) {
  SpawnableObjectExportData placed;
  placed.PropertyOverrides.emplace();
  for (int i = 0; i < 3; ++i) placed.PropertyOverrides->push_back(std::make_shared<ItemUnitPropertyOverrideExportData>());
  const Bytes bytes = Write(placed);
  // header, null text, float, three 3-vectors, then the list
  ASSERT_EQ(bytes.size(), 1u + 4 + 4 + 36 + 4 + 3);
  // The tail is the element count 3 in four bytes, then a header of 0 for each element. The
  // elements store no members, so a reader learns just how many there were.
  EXPECT_EQ(Bytes(bytes.end() - 7, bytes.end()), Bytes({3, 0, 0, 0, 0, 0, 0}));
  auto back = Read<SpawnableObjectExportData>(bytes);
  ASSERT_TRUE(back && back->PropertyOverrides);
  EXPECT_EQ(back->PropertyOverrides->size(), 3u);

  Bytes sixMembers = bytes;
  EXPECT_TRUE(Read<SpawnableObjectExportData>(sixMembers));
  // Byte 0 is the member count. The text, the float, three vectors and the list make six, so 7
  // goes beyond the record.
  sixMembers[0] = 7;
  EXPECT_THROW(Read<SpawnableObjectExportData>(sixMembers), BinaryFormatError);
  // An override element with members is refused.
  Bytes withMembers = bytes;
  // The last byte is the third element's header, and changing it from 0 to 1 claims a member.
  withMembers[withMembers.size() - 1] = 1;
  EXPECT_THROW(Read<SpawnableObjectExportData>(withMembers), BinaryFormatError);
}

TEST(ExportRecords, NullsAndEmptiesStayApart) {
  HeroListDataSO_UpgradeInfoExportData upgrade;
  upgrade.Level = 1;
  const Bytes bytes = Write(upgrade);
  EXPECT_EQ(bytes, Cat({{0x03, 0x01, 0, 0, 0}, {0xFF}, {0xFF}}));
  auto back = Read<HeroListDataSO_UpgradeInfoExportData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->Price);
  EXPECT_FALSE(back->StatOverride);

  BoostCardLevelPriceExportData boost;
  EXPECT_EQ(Write(boost), Cat({{0x02}, kZero4, kNullText}));
  boost.Prices.emplace();
  // A null list writes length -1 and an empty one writes 0, so a reader can tell them apart.
  EXPECT_EQ(Write(boost), Cat({{0x02}, kZero4, kZero4}));
}

TEST(ExportRecords, FilledSlotIsUpdatedInPlace) {
  auto slot = std::make_shared<TimelineDataSOExportData>();
  slot->TimelineName = "old";
  auto* before = slot.get();
  const Bytes bytes = {0x01, 0x04, 0, 0, 0};
  BinaryReader r(bytes);
  TimelineDataSOExportData::Deserialize(r, slot);
  // Whoever already holds the record sees the new values, because the object itself is kept.
  // Members beyond the header's count are reset rather than left alone, which is why "old" is
  // gone.
  ASSERT_EQ(slot.get(), before);
  EXPECT_EQ(slot->TimelineIndex, 4);
  EXPECT_FALSE(slot->TimelineName);
}

TEST(ExportRecords, HeroCatalogueDefinesOnlyTheNullList) {
  AllHeroesDataSOExportData heroes;
  BinaryWriter w;
  AllHeroesDataSOExportData::Serialize(w, std::make_shared<AllHeroesDataSOExportData>(heroes));
  EXPECT_EQ(w.Take(), Cat({{0x01}, kNullText}));

  // A present list is refused even with no elements, both when writing and when reading. Null is
  // the one state that passes.
  heroes.AllHeroes.emplace();
  BinaryWriter refused;
  EXPECT_THROW(AllHeroesDataSOExportData::Serialize(refused, std::make_shared<AllHeroesDataSOExportData>(heroes)),
               BinaryFormatError);

  std::shared_ptr<AllHeroesDataSOExportData> slot;
  const Bytes presentBytes = Cat({{0x01}, kZero4});
  BinaryReader present(presentBytes);
  EXPECT_THROW(AllHeroesDataSOExportData::Deserialize(present, slot), BinaryFormatError);
  const Bytes tooManyBytes = {0x02};
  BinaryReader tooMany(tooManyBytes);
  EXPECT_THROW(AllHeroesDataSOExportData::Deserialize(tooMany, slot), BinaryFormatError);
}

TEST(ExportRecords, Utf16AndUtf8FormsReadAlike) {
  const Bytes utf8 = Cat({{0x01, 0xFB, 0xFF, 0xFF, 0xFF, 0x03, 0, 0, 0}, {'E', 0xC3, 0xA9, 'a'}});  // "Eéa"
  const Bytes utf16 = {0x01, 0x03, 0, 0, 0, 'E', 0, 0xE9, 0, 'a', 0};
  auto a = Read<CharacterListDataSO_CardDataExportData>(utf8);
  auto b = Read<CharacterListDataSO_CardDataExportData>(utf16);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->MaterialAddress, "E\xC3\xA9" "a");
  EXPECT_EQ(a->MaterialAddress, b->MaterialAddress);
  // A writer set to the UTF-16 form writes the texts so (both members, the second null); the
  // default writes UTF-8.
  BinaryWriter w;
  w.SetTextForm(BinaryWriter::TextForm::Utf16);
  CharacterListDataSO_CardDataExportData::Serialize(w, a);
  // The input had a header of 1 while the writer emits both members under a header of 2, so the
  // comparison skips the input's first byte. In UTF-16 the count is 3 units; in UTF-8 the same
  // text takes 4 bytes, since é needs two.
  EXPECT_EQ(w.Take(), Cat({{0x02}, Bytes(utf16.begin() + 1, utf16.end()), kNullText}));
  EXPECT_EQ(Write(*a), Cat({{0x02}, Bytes(utf8.begin() + 1, utf8.end()), kNullText}));
}

}  // namespace
