/*
 * Pins down the binary form of the player records byte by byte, and how reading treats older,
 * newer, damaged and truncated data. A record is a header byte with its member count, or FF for
 * null, followed by the members in order with no names or tags, so the position of a member is
 * part of the format. Small box records wrap single values so that texts, lists and dictionaries
 * can be compared with hand-written bytes, while a filled sample player exercises whole records.
 * Reading comes in two ways, into a new record and into an existing one, and both must give the
 * same result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/PayloadData.h"
#include "data/records/PlayerData.h"
#include "support/SamplePlayerData.h"
#include "support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes byte values in hexadecimal separated by spaces. std::stoul throws on a piece that does not
// start as a number, so a slip in a literal fails loudly.
Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string b;
  while (in >> b) out.push_back(static_cast<std::uint8_t>(std::stoul(b, nullptr, 16)));
  return out;
}
Bytes Zeros(std::size_t n) { return Bytes(n, 0); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// This is -1 as a little-endian 32-bit number. It stands for a null text and equally for a null
// list or dictionary; only the member's type tells which is meant, and a plain integer member can
// hold the same four bytes as -1.
const Bytes kNullText = Hex("FF FF FF FF");
// A count of zero, shared by empty texts, lists and dictionaries. Null and empty are different
// values and must stay so through a round trip.
const Bytes kEmpty = Hex("00 00 00 00");

// A one-member record around a value, so single values can be written and read.
struct TextBox {
  NullableText Value;
  static constexpr const char* RecordName = "TextBox";
  static constexpr auto Fields() { return std::make_tuple(Field("Value", &TextBox::Value)); }
};
// Its elements are nullable themselves, so a null list, an empty list and a list holding a null
// text can be told apart.
struct TextListBox {
  NullableList<NullableText> Value;
  static constexpr const char* RecordName = "TextListBox";
  static constexpr auto Fields() { return std::make_tuple(Field("Value", &TextListBox::Value)); }
};
struct IntListBox {
  NullableList<std::int32_t> Value;
  static constexpr const char* RecordName = "IntListBox";
  static constexpr auto Fields() { return std::make_tuple(Field("Value", &IntListBox::Value)); }
};
struct IntDictBox {
  NullableDict<std::int32_t, std::int32_t> Value;
  static constexpr const char* RecordName = "IntDictBox";
  static constexpr auto Fields() { return std::make_tuple(Field("Value", &IntDictBox::Value)); }
};

// Dropping exactly one byte is right because the header is a single byte, 01 for a box with one
// member.
template <typename Box>
Bytes ValueBytes(const Box& box) {
  auto b = Serialize(box);
  return Bytes(b.begin() + 1, b.end());  // drop the header byte
}
// Puts back the header 01 that ValueBytes removes, so the bytes of a value can be given alone.
template <typename Box>
std::shared_ptr<Box> ReadValueBytes(const Bytes& value) {
  return Deserialize<Box>(Cat({Hex("01"), value}));
}

}  // namespace

TEST(BinaryFormat, GoldenValueEncodings) {
  // A null record is the single byte FF, whereas a null text takes four. The cast picks the form
  // of Serialize that takes a pointer.
  EXPECT_EQ(Serialize(static_cast<const PlayerData*>(nullptr)), Hex("FF"));
  EXPECT_EQ(ValueBytes(TextBox{std::nullopt}), kNullText);
  EXPECT_EQ(ValueBytes(TextBox{std::string()}), kEmpty);
  // The first number is the complement of the byte count: ~3 is -4, or FC FF FF FF. A negative
  // value below -1 thus marks the UTF-8 form, and the second number, 3, is the length in UTF-16
  // units.
  EXPECT_EQ(ValueBytes(TextBox{"abc"}), Hex("FC FF FF FF 03 00 00 00 61 62 63"));
  // Outside ASCII: first the complement of the UTF-8 byte count, then the UTF-16 length.
  // "é😀" is 2 + 4 UTF-8 bytes and 1 + 2 UTF-16 units.
  EXPECT_EQ(ValueBytes(TextBox{"\xC3\xA9\xF0\x9F\x98\x80"}),
            Hex("F9 FF FF FF 03 00 00 00 C3 A9 F0 9F 98 80"));
  EXPECT_EQ(ValueBytes(IntListBox{std::vector<std::int32_t>{}}), kEmpty);
  EXPECT_EQ(ValueBytes(IntListBox{std::nullopt}), kNullText);
  EXPECT_EQ(ValueBytes(IntDictBox{eng::OrderedMap<std::int32_t, std::int32_t>{}}), kEmpty);
  // A dictionary is its entry count, then key and value in turn: 1 entry, key 7, value 1.
  EXPECT_EQ(ValueBytes(IntDictBox{eng::OrderedMap<std::int32_t, std::int32_t>{{7, 1}}}),
            Hex("01 00 00 00 07 00 00 00 01 00 00 00"));
  // Entries follow insertion order, not key order.
  EXPECT_EQ(ValueBytes(IntDictBox{eng::OrderedMap<std::int32_t, std::int32_t>{{9, 2}, {1, 3}}}),
            Hex("02 00 00 00 09 00 00 00 02 00 00 00 01 00 00 00 03 00 00 00"));

  HeroSaveData hero;
  hero.HeroId = 3;
  hero.Level = 2;
  // Header 02 for two members, then 3 and 2 as four bytes each. Swapping the two members would
  // give another layout with the same length.
  EXPECT_EQ(Serialize(hero), Hex("02 03 00 00 00 02 00 00 00"));
  PetInfoSaveData pet;
  pet.Id = 2;
  pet.Level = 3;
  EXPECT_EQ(Serialize(pet), Hex("02 02 00 00 00 03 00 00 00"));
}

TEST(BinaryFormat, GoldenNewRecords) {
  EXPECT_EQ(Serialize(WheelData{}), Cat({Hex("04"), Zeros(16)}));
  EXPECT_EQ(Serialize(CapacityData{}), Cat({Hex("03"), Zeros(12)}));
  EXPECT_EQ(Serialize(WaveDefenseChallengeSaveData{}), Cat({Hex("06"), Zeros(8), Hex("FF"), Zeros(12)}));
  // Ten members: nine of four bytes, which make the 36 zeros, and one empty collection. The header
  // counts members, not bytes.
  EXPECT_EQ(Serialize(LevelSaveData{}), Cat({Hex("0A"), Zeros(36), kEmpty}));
  EXPECT_EQ(Serialize(PetSaveData{}),
            Cat({Hex("0D"), kEmpty, kEmpty, kEmpty, Zeros(20), kEmpty, kNullText, kNullText, kNullText, kNullText}));
  // The nine members are two nulls, three empty collections, and four plain ones in the last 13
  // bytes: three of four bytes and one of a single byte.
  EXPECT_EQ(Serialize(BattlePassSaveData{}), Cat({Hex("09"), kNullText, kNullText, kEmpty, kEmpty, kEmpty, Zeros(13)}));
  EXPECT_EQ(Serialize(TicketSaveData{}), Cat({Hex("04"), Zeros(4), kNullText, Zeros(8)}));
  EXPECT_EQ(Serialize(SpecialOfferPackSaveData{}), Cat({Hex("04 FF FF FF FF"), kNullText, kNullText, Hex("00")}));
  // Only the beginning is compared: the header, two four-byte lengths and three letters make 12
  // bytes.
  auto fund = Serialize(GrowthFundSaveData("abc"));
  EXPECT_EQ(Bytes(fund.begin(), fund.begin() + 12), Hex("04 FC FF FF FF 03 00 00 00 61 62 63"));

  // A new player record, member by member: header 67, three null texts first, FF for each
  // sub-record that starts null (Currency, PackAppearanceData, DailyGiftData, WheelData,
  // CapacityData), the new sub-records in full, NewHeroBoostId -1.
  const Bytes i0 = Zeros(4), b0 = Zeros(1), nul = Hex("FF");
  // The numbers at the line ends are member positions. Inserting or moving a member shifts
  // whatever comes after it, and stored records would then be read into the wrong members.
  // Position 64, the eight zero bytes near the end, is the 64-bit LastPurchaseUnixTime.
  const Bytes want = Cat({Hex("43"), kNullText, kNullText, kNullText, i0,
                          Cat({Hex("0A"), Zeros(36), kEmpty}),      // 5 LevelSaveData
                          b0, b0, i0, i0, kNullText, b0, i0, Zeros(4),  // 6..13
                          nul, kNullText, i0, i0, i0, i0, kNullText,     // 14..20
                          kEmpty, kEmpty, i0, kEmpty, kEmpty, i0, kEmpty, kEmpty,  // 21..28
                          nul, nul, nul, nul, i0, i0, i0,                // 29..35
                          Cat({Hex("03"), Zeros(12)}),                   // 36 AdsWatchedAmount
                          i0, kNullText, i0, kNullText, kEmpty, b0, b0, i0, kEmpty, i0, i0, kNullText,  // 37..48
                          Cat({Hex("09"), kNullText, kNullText, kEmpty, kEmpty, kEmpty, Zeros(13)}),  // 49
                          kEmpty,                                                                 // 50
                          Cat({Hex("04 FF FF FF FF"), kNullText, kNullText, b0}),                // 51
                          i0, b0, kEmpty,                                                        // 52..54
                          Cat({Hex("06"), Zeros(8), nul, Zeros(12)}),                            // 55
                          Hex("FF FF FF FF"), i0, kNullText,                                     // 56..58
                          Cat({Hex("0D"), kEmpty, kEmpty, kEmpty, Zeros(20), kEmpty, kNullText, kNullText,
                               kNullText, kNullText}),                                           // 59
                          Cat({Hex("06"), Zeros(4), nul, Zeros(16)}),                            // 60
                          Cat({Hex("03"), kEmpty, kEmpty, b0}),                                  // 61
                          Cat({Hex("02 00"), kNullText}),                                        // 62
                          kEmpty, Zeros(8), kNullText, i0, kEmpty});                             // 63..67
  EXPECT_EQ(Serialize(PlayerData{}), want);
}

// These counts are what the header byte of each record carries. A reader accepts a smaller count
// and fills the rest with zeros, but refuses a larger one, so a changed count decides which builds
// can read each other's data.
TEST(BinaryFormat, MemberCountsAreThoseOfTheStoredFormat) {
  EXPECT_EQ(kMemberCount<PlayerData>, 67u);
  EXPECT_EQ(kMemberCount<PetSaveData>, 13u);
  EXPECT_EQ(kMemberCount<LevelSaveData>, 10u);
  EXPECT_EQ(kMemberCount<Currency>, 10u);
  EXPECT_EQ(kMemberCount<BattlePassSaveData>, 9u);
  EXPECT_EQ(kMemberCount<PackAppearanceData>, 6u);
  EXPECT_EQ(kMemberCount<TowerAttackChallengeSaveData>, 6u);
  EXPECT_EQ(kMemberCount<WaveDefenseChallengeSaveData>, 6u);
  EXPECT_EQ(kMemberCount<GrowthFundSaveData>, 4u);
  EXPECT_EQ(kMemberCount<TicketSaveData>, 4u);
  EXPECT_EQ(kMemberCount<WheelData>, 4u);
  EXPECT_EQ(kMemberCount<DailyGiftSaveData>, 4u);
  EXPECT_EQ(kMemberCount<SpecialOfferPackSaveData>, 4u);
  EXPECT_EQ(kMemberCount<ArenaPassSaveData>, 3u);
  EXPECT_EQ(kMemberCount<CapacityData>, 3u);
  EXPECT_EQ(kMemberCount<TransactionData>, 3u);
  EXPECT_EQ(kMemberCount<AdsWatchedAmount>, 3u);
  EXPECT_EQ(kMemberCount<HeroSaveData>, 2u);
  EXPECT_EQ(kMemberCount<PetInfoSaveData>, 2u);
  EXPECT_EQ(kMemberCount<TutorialSaveData>, 2u);
  EXPECT_EQ(kMemberCount<PremiumEnergyActiveData>, 2u);
  EXPECT_EQ(kMemberCount<PackAppearanceSaveData>, 1u);
  EXPECT_EQ(kMemberCount<PayloadData>, 2u);
}

// Comparing the bytes of the copy with the original covers the members that were written. It would
// not notice a member lost both times, since both outputs would lack it alike; the checks of
// single values cover that for the members they name.
TEST(BinaryFormat, FullRecordRoundTripsThroughBytes) {
  auto sample = testing_support::MakeSamplePlayerData();
  auto bytes = Serialize(sample);
  auto back = Deserialize<PlayerData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(Serialize(back), bytes);
  EXPECT_EQ(back->NickName, sample->NickName);
  EXPECT_EQ(back->TimePlayInGame, 12345.75f);
  // This number does not fit in 32 bits, so a narrowed member would show here.
  EXPECT_EQ(back->LastPurchaseUnixTime, 1772000000123LL);
  EXPECT_EQ(back->Currency->Gem, -5);
  EXPECT_EQ(back->LevelSaveData->Milestone, 2.5f);
  EXPECT_EQ(back->TransactionDataList->size(), sample->TransactionDataList->size());
  EXPECT_EQ(back->TransactionDataList->back(), nullptr);  // a null element stays null
  EXPECT_EQ(back->TransactionDataList->front()->Receipt, sample->TransactionDataList->front()->Receipt);
  EXPECT_FALSE(back->TutorialDataList->at("TutorialHero")->StepComplete);
  EXPECT_FALSE(back->NewFrameOwnedList);
  // A null text inside a list keeps its place, so the indices after it do not shift.
  EXPECT_EQ(back->FunctionUnlockList->at(2), std::nullopt);
  EXPECT_EQ(back->TicketDataList->at(TicketType::GoldKey)->TicketRecharge, 600);
  EXPECT_EQ(back->TicketDataList->at(TicketType::GreenKey), nullptr);
  EXPECT_EQ(back->PetData->PetShopPurchaseCount->at(PetShopCategory::FreeDailyEgg), 1);
  EXPECT_EQ(back->GrowthFundData->at("fund_era_1")->ClaimedFreeIndices->at(0), 0);
  EXPECT_EQ(back->WaveDefenseData->WheelData->CardCount, 1);
  std::vector<int> heroOrder;
  // The order of entries is collected on both sides because a lookup by key would not reveal a
  // reordered dictionary.
  for (const auto& [id, h] : *back->OwnedHeroList) heroOrder.push_back(id);
  std::vector<int> want;
  for (const auto& [id, h] : *sample->OwnedHeroList) want.push_back(id);
  EXPECT_EQ(heroOrder, want);
  // Trailing bytes after the top-level record are not examined.
  bytes.push_back(0x42);
  EXPECT_TRUE(Deserialize<PlayerData>(bytes));
}

TEST(BinaryFormat, OlderRecordsReadMissingMembersAsZeroNotConstructorValues) {
  auto sample = testing_support::MakeSamplePlayerData();
  // 9 differs from both the constructor's -1 and the zero used for missing members, so the check
  // below proves that the value came from the data.
  sample->NewHeroBoostId = 9;
  auto old = Deserialize<PlayerData>(SerializeFirstMembers(*sample, 60));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->NewHeroBoostId, 9);  // member 56 was written
  EXPECT_EQ(old->TowerAttackData->LevelLoop, 4);  // member 60 was written
  EXPECT_FALSE(old->ArenaPassData);
  EXPECT_FALSE(old->PremiumEnergyActiveData);
  EXPECT_FALSE(old->HeroAdsWatchedCount);
  EXPECT_EQ(old->LastPurchaseUnixTime, 0);
  EXPECT_FALSE(old->IDFA);
  EXPECT_EQ(old->LastLevelPurchaseHero, 0);
  EXPECT_FALSE(old->GrowthFundData);

  // Ends one member before NewHeroBoostId, which is number 56, so that member is missing and must
  // read as 0.
  auto older = Deserialize<PlayerData>(SerializeFirstMembers(*sample, 55));
  EXPECT_EQ(older->NewHeroBoostId, 0);  // the constructor's -1 is not used

  // Header 0: everything zero, false or null, even what the constructor sets.
  auto empty = Deserialize<PlayerData>(Hex("00"));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->LevelSaveData);
  EXPECT_FALSE(empty->AvatarOwnedList);
  EXPECT_FALSE(empty->BattlePassData);
  EXPECT_EQ(empty->NewHeroBoostId, 0);
  EXPECT_FALSE(empty->IsNative);
  EXPECT_EQ(Deserialize<SpecialOfferPackSaveData>(Hex("00"))->CurrentClaimedIndex, 0);
  // The constructor leaves an empty text here, whereas a missing member reads as null. Code that
  // handles old records has to expect both.
  EXPECT_FALSE(Deserialize<PackAppearanceData>(Hex("00"))->LastDisplayTime);

  // Sub-records written by older builds.
  TutorialSaveData tut;
  tut.TutorialID = "TutorialGamePlay";
  EXPECT_FALSE(Deserialize<TutorialSaveData>(SerializeFirstMembers(tut, 1))->StepComplete);
  EXPECT_FALSE(Deserialize<LevelSaveData>(SerializeFirstMembers(LevelSaveData{}, 9))->TimelineEraReachedLevelDisplay);
  // Eight of the thirteen members are written: the multiplier is among them and keeps 1.5, while
  // the purchase counts come later and read as null.
  auto pets = Deserialize<PetSaveData>(SerializeFirstMembers(*sample->PetData, 8));
  EXPECT_FALSE(pets->PetShopPurchaseCount);
  EXPECT_FALSE(pets->OfferPetSlotEndTime);
  EXPECT_EQ(pets->ShopPetRewardMultiplier, 1.5f);
}

TEST(BinaryFormat, MoreMembersThanKnownIsRefused) {
  auto bytes = Serialize(PlayerData{});
  // Claims one member more than the 67 known and adds four bytes to match, so the data is long
  // enough and the refusal must come from the count. The message has to give the record's name and
  // the count found.
  bytes[0] = 68;
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  try {
    Deserialize<PlayerData>(bytes);
    FAIL() << "a 68-member record was read";
  } catch (const BinaryFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("PlayerData"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("68"), std::string::npos) << e.what();
  }
  // HeroSaveData has two members, so 3 is already too many. The values 250 to 254 are refused as
  // well, and 255 is left out because it is the null record. The 2000 zeros rule out a failure
  // from data that is merely too short.
  for (int header : {3, 250, 251, 252, 253, 254})
    EXPECT_THROW(Deserialize<HeroSaveData>(Cat({Bytes{std::uint8_t(header)}, Zeros(2000)})), BinaryFormatError)
        << header;
  // The writer keeps the same limit as the reader: 249 is the highest member count that can be
  // written.
  BinaryWriter w;
  EXPECT_THROW(w.WriteRecordHeader(250), BinaryFormatError);
  EXPECT_NO_THROW(w.WriteRecordHeader(249));
}

TEST(BinaryFormat, TextsOfEveryLengthKeepTheirPlaceInTheOutput) {
  // Short values and long texts reach the output by different routes; whatever the mix, the
  // bytes come out in order. Lengths around the routes' limits, some texts not ASCII.
  auto le32 = [](std::int32_t v) {
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
  };
  TextListBox box;
  box.Value.emplace();
  Bytes want = le32(0);  // the count, set below
  std::size_t k = 0;
  // The lengths sit just below, at and above 128 and 512, and mix with very short and very long
  // texts. The first pass, length 0, is the only one that gives an empty text. In the second, k is
  // 1 and the length is 1, so the text is "b" and é: three bytes but two units, written as ~3,
  // then 2, then the bytes 62 C3 A9.
  for (std::size_t len : {0, 1, 3, 127, 128, 129, 200, 511, 512, 513, 7, 4000, 2, 129, 1}) {
    std::string text;
    for (std::size_t i = 0; i < len; ++i) text.push_back(static_cast<char>('a' + (i + k) % 26));
    std::size_t units = len;
    if (k % 3 == 1) {
      text += "\xC3\xA9";  // é: two bytes, one unit
      units += 1;
    }
    ++k;
    box.Value->push_back(text);
    if (text.empty()) {
      want = Cat({want, kEmpty});
    } else {
      // The byte count comes from the finished text and the unit count is kept apart, because é
      // adds two to the first and one to the second.
      want = Cat({want, le32(~static_cast<std::int32_t>(text.size())), le32(static_cast<std::int32_t>(units)),
                  Bytes(text.begin(), text.end())});
    }
    // A null after each text puts a short value between the longer ones, so a text that reaches
    // the output too early or too late changes the bytes.
    box.Value->push_back(std::nullopt);
    want = Cat({want, kNullText});
  }
  // Fifteen lengths with a null after each give 30 elements. The count goes over the four zero
  // bytes reserved at the start.
  const Bytes count = le32(static_cast<std::int32_t>(box.Value->size()));
  std::copy(count.begin(), count.end(), want.begin());
  EXPECT_EQ(ValueBytes(box), want);
  auto back = ReadValueBytes<TextListBox>(want);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Value, box.Value);
}

TEST(BinaryFormat, TextsInTheUtf16FormAreRead) {
  // "hé😀" as UTF-16LE: 4 code units.
  auto box = ReadValueBytes<TextBox>(Hex("04 00 00 00 68 00 E9 00 3D D8 00 DE"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Value, "h\xC3\xA9\xF0\x9F\x98\x80");
  // Written back in the UTF-8 form.
  EXPECT_EQ(ValueBytes(*box), Hex("F8 FF FF FF 04 00 00 00 68 C3 A9 F0 9F 98 80"));
  // Ill-formed UTF-8 in the data reads with U+FFFD in its place.
  EXPECT_EQ(ReadValueBytes<TextBox>(Hex("FD FF FF FF 02 00 00 00 61 FF"))->Value, "a\xEF\xBF\xBD");
}

// In the UTF-16 form an ill-formed text is already repaired when written, as the FD FF in the
// expected bytes shows. Both forms must still read back as the same text. Null and empty have the
// same bytes in either form.
TEST(BinaryFormat, WriterSetToUtf16WritesThatFormAndBothFormsReadAlike) {
  struct Case {
    const char* what;
    NullableText text;
    Bytes utf16;
    NullableText readsAs;
  } cases[] = {
      {"null", std::nullopt, kNullText, std::nullopt},
      {"empty", std::string(), kEmpty, std::string()},
      {"ASCII", "ab", Hex("02 00 00 00 61 00 62 00"), "ab"},
      {"BMP", "h\xC3\xA9\xE2\x82\xAC", Hex("03 00 00 00 68 00 E9 00 AC 20"), "h\xC3\xA9\xE2\x82\xAC"},
      {"surrogate pair", "\xF0\x9F\x98\x80", Hex("02 00 00 00 3D D8 00 DE"), "\xF0\x9F\x98\x80"},
      // A lone surrogate cannot be held in well-formed UTF-8: its three bytes are ill-formed
      // and each becomes U+FFFD, as in the UTF-8 form.
      {"encoded lone surrogate", "a\xED\xA0\x80", Hex("04 00 00 00 61 00 FD FF FD FF FD FF"),
       "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ill-formed byte", "a\xFF", Hex("02 00 00 00 61 00 FD FF"), "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    BinaryWriter w;
    // The form has to be set before the record is written, since it applies to texts as they go
    // out.
    w.SetTextForm(BinaryWriter::TextForm::Utf16);
    const TextBox box{c.text};
    binfmt::WriteRecord(w, &box);
    const Bytes bytes = w.Take();
    EXPECT_EQ(bytes, Cat({Hex("01"), c.utf16})) << c.what;
    auto fromUtf16 = Deserialize<TextBox>(bytes);
    // Takes the same text through the default UTF-8 form, so the two results can be held against
    // one expected value.
    auto fromUtf8 = ReadValueBytes<TextBox>(ValueBytes(TextBox{c.text}));
    ASSERT_TRUE(fromUtf16 && fromUtf8) << c.what;
    EXPECT_EQ(fromUtf16->Value, c.readsAs) << c.what;
    EXPECT_EQ(fromUtf8->Value, c.readsAs) << c.what;
  }
  // The form holds for every text of the record, list elements and all; UTF-8 is the default.
  BinaryWriter w;
  EXPECT_EQ(w.textForm(), BinaryWriter::TextForm::Utf8);
  w.SetTextForm(BinaryWriter::TextForm::Utf16);
  TextListBox list;
  list.Value = std::vector<NullableText>{"x", std::nullopt, ""};
  binfmt::WriteRecord(w, &list);
  // Header 01 and count 3, then "x" as one unit (78 00), the null and the empty text.
  EXPECT_EQ(w.Take(), Cat({Hex("01 03 00 00 00"), Hex("01 00 00 00 78 00"), kNullText, kEmpty}));
}

// The lengths are chosen around the limits of 32-bit arithmetic. The complement of INT_MIN is
// 2147483647 bytes, and 2^30 units take 2^31 bytes, one more than a signed 32-bit number can hold.
// The checks accept BinaryFormatError only, so a failed allocation surfacing as std::bad_alloc or
// std::length_error would not pass. Lengths therefore have to be compared with the remaining data
// before memory is taken for them.
TEST(BinaryFormat, HostileInputFailsWithAnErrorNeverAHugeAllocation) {
  struct Case {
    const char* what;
    Bytes data;
  } cases[] = {
      {"text header INT_MIN", Hex("00 00 00 80 05 00 00 00 61")},
      {"text byte count beyond the data", Hex("F0 FF FF FF 01 00 00 00 61")},
      {"UTF-16 length impossible for the data", Hex("FC FF FF FF FF FF FF 7F 61 62 63")},
      {"UTF-16 form longer than the data", Hex("FF FF FF 7F 61 00")},
      {"UTF-16 form of 2^30 units", Hex("00 00 00 40 61 00")},
      {"UTF-16 form one byte short", Hex("02 00 00 00 61 00 62")},
      {"text header cut short", Hex("FC FF")},
      {"text body cut short", Hex("FC FF FF FF 03 00 00 00 61 62")},
  };
  for (const auto& c : cases) EXPECT_THROW(ReadValueBytes<TextBox>(c.data), BinaryFormatError) << c.what;

  struct ListCase {
    const char* what;
    Bytes data;
  } lists[] = {
      {"list count 2^31-1", Hex("FF FF FF 7F 01 00 00 00")},
      {"list count -2", Hex("FE FF FF FF")},
      {"list count INT_MIN", Hex("00 00 00 80")},
      {"list elements cut short", Hex("02 00 00 00 01 00 00 00 02 00")},
  };
  for (const auto& c : lists) EXPECT_THROW(ReadValueBytes<IntListBox>(c.data), BinaryFormatError) << c.what;

  // Key 7 appears twice with different values. Neither the first nor the last wins; the data is
  // refused.
  EXPECT_THROW(ReadValueBytes<IntDictBox>(Hex("02 00 00 00 07 00 00 00 01 00 00 00 07 00 00 00 02 00 00 00")),
               BinaryFormatError)
      << "repeated dictionary key";
  EXPECT_THROW(ReadValueBytes<IntDictBox>(Hex("FF FF FF 7F")), BinaryFormatError);
  // A null text as a dictionary key.
  EXPECT_THROW(Deserialize<PackAppearanceSaveData>(Hex("01 01 00 00 00 FF FF FF FF FF")), BinaryFormatError);
  // No bytes at all is an error, not a null record, which would be the byte FF.
  EXPECT_THROW(Deserialize<PlayerData>(Bytes{}), BinaryFormatError);
}

// Tries each shorter beginning, from no bytes up to all but the last. Counts and lengths stand
// before their content, so the reader knows how much must follow and can tell that a part is
// incomplete. Each cut is copied and parsed from the start, so the time grows with the square of
// the record's size; a larger sample makes this test much slower.
TEST(BinaryFormat, TruncationAnywhereIsAnError) {
  auto bytes = Serialize(testing_support::MakeSamplePlayerData(2, 16));
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(Deserialize<PlayerData>(part), BinaryFormatError) << "cut at " << cut;
  }
}

TEST(BinaryFormat, ReadingIntoAReusedRecordGivesWhatAFreshReadGives) {
  // One target read into again and again, each time from bytes of another shape: longer and
  // shorter lists, dictionaries with other, fewer or reordered keys, null where there was a
  // value and back, members missing from an older record, texts repaired or in UTF-16. Nothing
  // of an earlier read may stay behind.
  auto sample = [](int scale, int receipt) { return testing_support::MakeSamplePlayerData(scale, receipt); };
  // The order of the cases matters, because each one is read over what the one before it left in
  // the target.
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"a full record", Serialize(sample(3, 64))});
  cases.push_back({"the same again", Serialize(sample(3, 64))});
  cases.push_back({"shorter lists and dictionaries", Serialize(sample(1, 300))});
  cases.push_back({"longer ones", Serialize(sample(5, 10))});
  {
    auto p = sample(3, 64);
    // Keys in another order, one key replaced, texts null that held values, lists null.
    auto heroes = *p->OwnedHeroList;
    // The entries were copied into heroes first; clearing before the copy would leave nothing to
    // insert. They go back from last to first, which keeps the keys but reverses their order.
    p->OwnedHeroList->clear();
    for (auto it = heroes.end(); it != heroes.begin();) {
      --it;
      p->OwnedHeroList->insert(it->first, it->second);
    }
    // One key goes and another comes, so the number of entries stays the same. A reader that
    // looked only at the size would keep the old key.
    p->TutorialDataList->erase("TutorialGamePlay");
    p->TutorialDataList->insert("TutorialShop", std::make_shared<TutorialSaveData>());
    p->NickName.reset();
    p->AvatarOwnedList.reset();
    p->Currency.reset();
    p->TransactionDataList->front() = nullptr;
    cases.push_back({"reordered and replaced keys, nulls", Serialize(p)});
  }
  cases.push_back({"back to the full record", Serialize(sample(3, 64))});
  // Comes right after a full record, so members 56 to 67 hold values that the shorter data does
  // not mention. They must be set to zero or null, not left alone.
  cases.push_back({"an older record's members", SerializeFirstMembers(*sample(3, 64), 55)});
  cases.push_back({"a new player record", Serialize(PlayerData{})});
  {
    auto p = sample(2, 64);
    p->DeviceId = "dev\xFF";  // repaired with U+FFFD on reading
    BinaryWriter w;
    w.SetTextForm(BinaryWriter::TextForm::Utf16);
    binfmt::WriteRecord(w, p.get());
    cases.push_back({"texts in UTF-16", w.Take()});
    cases.push_back({"an ill-formed text", Serialize(p)});
  }
  // Turns the target itself into null, so the next case has to create a record again.
  cases.push_back({"a null record", Hex("FF")});
  cases.push_back({"a full record after null", Serialize(sample(3, 64))});

  std::shared_ptr<PlayerData> target;
  for (const auto& c : cases) {
    // The target starts as null, so the first pass also covers creating it.
    DeserializeInto(c.bytes, target);
    auto fresh = Deserialize<PlayerData>(c.bytes);
    ASSERT_EQ(target == nullptr, fresh == nullptr) << c.what;
    // The comparison is with a fresh read and not with the input bytes, because older records and
    // repaired texts are written back differently from how they came in.
    EXPECT_EQ(Serialize(target), Serialize(fresh)) << c.what;
  }
}

TEST(BinaryFormat, ReadingIntoARecordKeepsItsMemoryButNotWhatOthersHold) {
  const auto bytes = Serialize(testing_support::MakeSamplePlayerData(3, 64));
  std::shared_ptr<PlayerData> target;
  DeserializeInto(bytes, target);
  // Plain pointers, so that remembering these addresses does not count as holding the records.
  // Shared pointers here would make them look held elsewhere and change what the reader may reuse.
  const PlayerData* top = target.get();
  const LevelSaveData* level = target->LevelSaveData.get();
  const TransactionData* second = target->TransactionDataList->at(1).get();
  // Held elsewhere: a reader into the record must not change what these see.
  const auto heldCurrency = target->Currency;
  const auto heldPurchase = target->TransactionDataList->at(0);
  const auto currencyBytes = Serialize(*heldCurrency);
  const auto purchaseBytes = Serialize(*heldPurchase);

  auto other = testing_support::MakeSamplePlayerData(3, 64);
  other->Currency->Cash = 5;
  // Works on a copy of the first transaction and puts it in the list. With the changed Cash, both
  // held records now differ from the incoming data, so an overwrite in place would show in their
  // bytes.
  auto changed = std::make_shared<TransactionData>(*other->TransactionDataList->at(0));
  changed->Receipt = "another receipt";
  other->TransactionDataList->at(0) = changed;
  const auto otherBytes = Serialize(other);
  DeserializeInto(otherBytes, target);
  EXPECT_EQ(Serialize(target), otherBytes);
  // Records that nobody else holds keep their addresses, which shows that their memory was used
  // again; the two held ones must have been replaced.
  EXPECT_EQ(target.get(), top);
  EXPECT_EQ(target->LevelSaveData.get(), level);
  EXPECT_EQ(target->TransactionDataList->at(1).get(), second);
  EXPECT_NE(target->Currency, heldCurrency);
  EXPECT_NE(target->TransactionDataList->at(0), heldPurchase);
  EXPECT_EQ(Serialize(*heldCurrency), currencyBytes);
  EXPECT_EQ(Serialize(*heldPurchase), purchaseBytes);

  // Malformed data fails as a fresh read does.
  for (std::size_t cut : {std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(DeserializeInto(part, target), BinaryFormatError) << "cut at " << cut;
  }
}

// The returned entry is a stand-alone default that carries the requested id. A caller who changes
// it must insert it into Data, or the change is lost; the second half of the test does so and then
// finds the count of 1.
TEST(PackAppearanceSaveData, LookupCreatesTheDictionaryButNotTheEntry) {
  PackAppearanceSaveData s;
  s.Data.reset();
  auto entry = s.GetPackAppearanceData("StarterPack");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ProductId, "StarterPack");
  EXPECT_EQ(entry->DisplayCount, 0);
  EXPECT_EQ(entry->LastDisplayTime, "");
  ASSERT_TRUE(s.Data);
  EXPECT_TRUE(s.Data->empty());
  auto changed = std::make_shared<PackAppearanceData>(*entry);
  changed->DisplayCount = 1;
  s.Data->insert("StarterPack", changed);
  EXPECT_EQ(s.GetPackAppearanceData("StarterPack")->DisplayCount, 1);

  // Read back, an entry keeps the product id it was written with, whatever its key.
  PackAppearanceSaveData odd;
  // The key and the ProductId differ on purpose: if reading took the id from the key, the result
  // would be "KeyA".
  odd.Data->insert("KeyA", std::make_shared<PackAppearanceData>("Other"));
  auto back = Deserialize<PackAppearanceSaveData>(Serialize(odd));
  EXPECT_EQ(back->Data->at("KeyA")->ProductId, "Other");
}

// Fails when the layout changes and also when the values built by MakeSamplePlayerData change,
// since the stored files hold those values. The two checks say different things: the first that
// today's output is the same, the second that the stored bytes can still be read.
TEST(BinaryFormat, CommittedSampleFilesStillReadAndWriteTheSameBytes) {
  // The fuzz corpus holds records written by this build's format; a change of layout shows here.
  struct Case {
    const char* file;
    Bytes now;
  } cases[] = {
      {"sample_small.dat", Serialize(testing_support::MakeSamplePlayerData(1, 24))},
      {"new_account.dat", Serialize(PlayerData{})},
      {"older_60_members.dat", SerializeFirstMembers(*testing_support::MakeSamplePlayerData(1, 8), 60)},
  };
  for (const auto& c : cases) {
    // Binary mode matters, because text mode may translate line-end bytes on some platforms and
    // change the record.
    std::ifstream in(testing_support::TestDataDir() + "/fuzz/player_data/" + c.file, std::ios::binary);
    ASSERT_TRUE(in) << c.file;
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, c.now) << c.file;
    EXPECT_TRUE(Deserialize<PlayerData>(stored)) << c.file;
  }
}
