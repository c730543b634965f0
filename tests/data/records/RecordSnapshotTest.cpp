/*
 * Checks that a snapshot, once finished, yields the same bytes Serialize gave for the record at
 * the moment it was taken. SnapshotRecord captures the record and Finish, called on an rvalue,
 * produces the bytes, so the live record may change between the two. Pack tables are shared with
 * the snapshot until someone changes them, and Writable then puts a copy into the live record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/records/RecordSnapshot.h"
#include "support/SamplePlayerData.h"

namespace {

std::vector<std::uint8_t> Finished(const std::shared_ptr<PlayerData>& p) { return SnapshotRecord(p).Finish(); }

}  // namespace

TEST(RecordSnapshot, FinishGivesTheBytesOfSerialize) {
  // Ill-formed texts change length once checked, wherever they sit: the first text, a long
  // receipt, a dictionary key, a list element, the last text.
  struct Case {
    const char* what;
    // Each change runs before the snapshot is taken. In the rows below, \xE4 opens a three-byte
    // UTF-8 sequence of which only two bytes are present, and \xED\xA0\x80 would encode the
    // surrogate U+D800, which UTF-8 forbids.
    void (*change)(PlayerData&);
  } cases[] = {
      {"well-formed", [](PlayerData&) {}},
      {"ill-formed first text", [](PlayerData& p) { p.DeviceId = "\xFF\xFE" "dev"; }},
      {"ill-formed receipt", [](PlayerData& p) {
         // The entry is swapped for a changed copy, not edited in place. This needs at least four
         // transactions and a receipt of more than 700 characters in the sample.
         auto t = std::make_shared<TransactionData>(*p.TransactionDataList->at(3));
         t->Receipt->at(700) = '\x80';
         p.TransactionDataList->at(3) = t;
       }},
      {"cut-short sequence at the end of a text", [](PlayerData& p) { *p.NickName += "\xE4\xBD"; }},
      {"ill-formed dictionary key",
       [](PlayerData& p) { p.GrowthFundData->insert("fund\xC0", std::make_shared<GrowthFundSaveData>("x")); }},
      {"ill-formed list element", [](PlayerData& p) { p.FunctionUnlockList->push_back("Shop\xED\xA0\x80"); }},
      {"every text ill-formed", [](PlayerData& p) {
         // The reference matters: assigning to t replaces the element in the list itself. Null
         // entries are stepped over because the copy dereferences them.
         for (auto& t : *p.TransactionDataList) {
           if (!t) continue;
           auto changed = std::make_shared<TransactionData>(*t);
           changed->TransactionId = *t->TransactionId + "\xFF";
           t = changed;
         }
         p.IDFA = "\x80";
       }},
  };
  for (const auto& c : cases) {
    auto p = testing_support::MakeSamplePlayerData(3, 1000);
    c.change(*p);
    EXPECT_EQ(Finished(p), Serialize(p)) << c.what;
  }
  EXPECT_EQ(Finished(std::make_shared<PlayerData>()), Serialize(PlayerData{}));
  // A null record still gives output, the single byte 0xFF. The cast supplies the record type,
  // which a bare nullptr does not carry.
  EXPECT_EQ(SnapshotRecord(static_cast<const PlayerData*>(nullptr)).Finish(), std::vector<std::uint8_t>{0xFF});
}

TEST(RecordSnapshot, HoldsTheRecordAsItWasWhenTaken) {
  auto p = testing_support::MakeSamplePlayerData(3, 300);
  // The ill-formed byte makes Finish deal with a text whose live original has been replaced by
  // then.
  p->NickName = "QV_\xFF";
  const auto want = Serialize(p);
  auto snapshot = SnapshotRecord(p);
  p->NickName = "changed";
  p->TransactionDataList->at(0) = std::make_shared<TransactionData>();  // the snapshot keeps the old one
  p->TransactionDataList->clear();
  p->LevelDisplay = 99;
  EXPECT_EQ(std::move(snapshot).Finish(), want);
}

TEST(RecordSnapshot, KeepsTheTablesItHoldsAsTheyWereWhileTheyChange) {
  // The pack showings are held, not copied, by a snapshot: whatever changes after it is taken
  // (through Writable, the one way to change them) never reaches its bytes.
  auto withPacks = [] {
    auto p = testing_support::MakeSamplePlayerData(2, 64);
    // Writable takes the pointer by reference, so it can point the record at a fresh copy when the
    // table is shared.
    auto& table = Writable(p->PackAppearanceData);
    for (int i = 0; i < 50; ++i) {
      auto pack = std::make_shared<PackAppearanceData>("Pack" + std::to_string(i));
      pack->DisplayCount = i;
      pack->LastDisplayTime = "2026-03-04 05:06:07";
      table.Data->insert(*pack->ProductId, pack);
    }
    return p;
  };
  struct Case {
    const char* what;
    void (*change)(PlayerData&);
  } cases[] = {
      {"an entry changed", [](PlayerData& p) { Writable(*Writable(p.PackAppearanceData).Data->TryGet("Pack7")).DisplayCount = 99; }},
      {"every entry changed", [](PlayerData& p) {
         for (auto& [key, entry] : *Writable(p.PackAppearanceData).Data) Writable(entry).IsIgnoredLastTime = true;
       }},
      {"an entry added", [](PlayerData& p) {
         Writable(p.PackAppearanceData).Data->insert("New", std::make_shared<PackAppearanceData>("New"));
       }},
      {"an entry removed", [](PlayerData& p) { Writable(p.PackAppearanceData).Data->erase("Pack0"); }},
      {"the table emptied", [](PlayerData& p) { Writable(p.PackAppearanceData).Data.reset(); }},
      {"the table replaced", [](PlayerData& p) { p.PackAppearanceData = std::make_shared<PackAppearanceSaveData>(); }},
  };
  for (const auto& c : cases) {
    auto p = withPacks();
    const auto want = Serialize(p);
    // The old address stays a valid yardstick while the snapshot keeps that table alive, as no new
    // table can reuse the address. The pointer comparison therefore comes before Finish.
    const auto* table = p->PackAppearanceData.get();
    auto snapshot = SnapshotRecord(p);
    c.change(*p);
    // Without this check, a change that did nothing would pass the final comparison too.
    EXPECT_NE(Serialize(p), want) << c.what << ": the live record has the change";
    EXPECT_NE(p->PackAppearanceData.get(), table) << c.what << ": a held table is copied, not changed";
    EXPECT_EQ(std::move(snapshot).Finish(), want) << c.what;
  }

  // Held by no snapshot, a table and its entries change where they are.
  auto p = withPacks();
  // The snapshot is a temporary that is gone after this statement, so it no longer shares the
  // table when the change below is made.
  std::move(SnapshotRecord(p)).Finish();
  const auto* table = p->PackAppearanceData.get();
  const auto* entry = p->PackAppearanceData->Data->TryGet("Pack3")->get();
  // Changing an entry takes two Writable calls, first for the table and then for the entry's own
  // pointer, because a snapshot can share either.
  Writable(*Writable(p->PackAppearanceData).Data->TryGet("Pack3")).DisplayCount = 5;
  EXPECT_EQ(p->PackAppearanceData.get(), table);
  EXPECT_EQ(p->PackAppearanceData->Data->TryGet("Pack3")->get(), entry);
  // The count was 3 from the setup loop; reading 5 through the old address shows that the entry
  // was changed in place.
  EXPECT_EQ(entry->DisplayCount, 5);
}
