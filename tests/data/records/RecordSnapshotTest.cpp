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
    void (*change)(PlayerData&);
  } cases[] = {
      {"well-formed", [](PlayerData&) {}},
      {"ill-formed first text", [](PlayerData& p) { p.DeviceId = "\xFF\xFE" "dev"; }},
      {"ill-formed receipt", [](PlayerData& p) {
         auto t = std::make_shared<TransactionData>(*p.TransactionDataList->at(3));
         t->Receipt->at(700) = '\x80';
         p.TransactionDataList->at(3) = t;
       }},
      {"cut-short sequence at the end of a text", [](PlayerData& p) { *p.NickName += "\xE4\xBD"; }},
      {"ill-formed dictionary key",
       [](PlayerData& p) { p.GrowthFundData->insert("fund\xC0", std::make_shared<GrowthFundSaveData>("x")); }},
      {"ill-formed list element", [](PlayerData& p) { p.FunctionUnlockList->push_back("Shop\xED\xA0\x80"); }},
      {"every text ill-formed", [](PlayerData& p) {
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
  EXPECT_EQ(SnapshotRecord(static_cast<const PlayerData*>(nullptr)).Finish(), std::vector<std::uint8_t>{0xFF});
}

TEST(RecordSnapshot, HoldsTheRecordAsItWasWhenTaken) {
  auto p = testing_support::MakeSamplePlayerData(3, 300);
  p->NickName = "QV_\xFF";
  const auto want = Serialize(p);
  auto snapshot = SnapshotRecord(p);
  p->NickName = "changed";
  p->TransactionDataList->at(0) = std::make_shared<TransactionData>();  // the snapshot keeps the old one
  p->TransactionDataList->clear();
  p->LevelDisplay = 99;
  EXPECT_EQ(std::move(snapshot).Finish(), want);
}
