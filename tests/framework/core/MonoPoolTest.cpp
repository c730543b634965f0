/*
 * Exercises MonoPool, which refills a list of rows in cycles: BeginSetup, one Get for each row
 * needed, then EndSetup to hide the rows not taken. The fixture places one row under a list
 * object; it serves as the template and, after AddRangeData, also as the pool's first row. Holder
 * shows the rows the pool owns and Data those taken in the current cycle. The other tests cover
 * prefilling, handing rows back and the variants that finish some frames later.
 */
#include "framework/core/MonoPool.h"

#include <gtest/gtest.h>

#include "engine/reflect/ComponentRegistry.h"
#include "support/HeadlessWorld.h"

namespace {

class Row : public eng::Component {
 public:
  int id = 0;
  static void Fields(eng::FieldTable<Row>& t) { ENG_FIELD_LIST(t, id); }
};

class MonoPoolTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    eng::RegisterComponent<Row>("MonoPoolTestRow");
    list = eng::GameObject::Create("List");
    eng::GameObject* go = eng::GameObject::Create("Row", list->transform());
    placed = go->AddComponent<Row>();
  }
  int ActiveCount(MonoPool<Row>& p) {
    int n = 0;
    for (Row* r : p.Holder()) n += r->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  eng::GameObject* list = nullptr;
  Row* placed = nullptr;
};

TEST_F(MonoPoolTest, RefreshCycleReusesInOrderAndHidesTheSurplus) {
  MonoPool<Row> pool(placed, list->transform());
  pool.AddRangeData({placed});
  pool.BeginSetup();
  std::vector<Row*> first;
  // The pool owns one row, so the first Get returns it and the next three make new ones.
  for (int i = 0; i < 4; ++i) first.push_back(pool.Get());
  pool.EndSetup();
  EXPECT_EQ(first[0], placed);  // rows are reused in the order they were added or made
  EXPECT_EQ(pool.Holder().size(), 4u);
  EXPECT_EQ(ActiveCount(pool), 4);

  pool.BeginSetup();
  Row* a = pool.Get();
  Row* b = pool.Get(false);  // taken but inactive
  pool.EndSetup();
  EXPECT_EQ(a, first[0]);
  EXPECT_EQ(b, first[1]);
  // Of the four rows, EndSetup hides the two not taken and b was taken inactive, which leaves 4 -
  // 2 - 1 = 1.
  EXPECT_EQ(ActiveCount(pool), 1);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  int invoked = 0;
  pool.Invoke([&](Row*) { ++invoked; });
  // Invoke visits the rows taken in this cycle, the inactive b included, and not the two surplus
  // ones.
  EXPECT_EQ(invoked, 2);
  pool.Invoke(nullptr);
}

TEST_F(MonoPoolTest, InitPoolAndMissingTemplate) {
  MonoPool<Row> pool(placed, list->transform());
  pool.AddRangeData({placed});
  pool.InitPool(2);
  pool.InitPool(2);
  EXPECT_EQ(pool.Holder().size(), 3u);  // one owned row: two more made, then none
  // InitPool adds the full count when it owns fewer rows than that, rather than topping up: 3 is
  // below 5, so 5 more are made, giving 8.
  pool.InitPool(5);
  EXPECT_EQ(pool.Holder().size(), 8u);

  MonoPool<Row> none(nullptr, list->transform());
  none.BeginSetup();
  // With no template and no rows there is nothing to copy, so Get answers null and records nothing
  // in Data.
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_TRUE(none.Data().empty());
}

TEST_F(MonoPoolTest, ReleaseRepoolAndTakeFromHolder) {
  MonoPool<Row> pool(placed, list->transform());
  pool.InitPool(3);
  auto rows = pool.Holder();  // bottom first
  pool.BeginSetup();
  pool.Get();
  pool.ReleaseItem(rows[1]);
  auto after = pool.Holder();
  // Get leaves its row in the holder, so only the released row is missing: 3 - 1 = 2.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], rows[2]);  // the former top is now at the bottom
  EXPECT_EQ(after[1], rows[0]);
  // Unlike Get, this removes the row from the top of the holder, so it must be given back with
  // RePoolItem.
  Row* out = pool.GetFromHolder();
  EXPECT_EQ(out, rows[0]);
  EXPECT_EQ(pool.Holder().size(), 1u);
  pool.RePoolItem(out);
  EXPECT_EQ(pool.Holder().size(), 2u);
  EXPECT_FALSE(out->gameObject()->activeSelf());
  // A row destroyed elsewhere is never handed out again.
  eng::Object::DestroyImmediate(rows[2]->gameObject());
  pool.BeginSetup();
  Row* g = pool.Get();
  EXPECT_EQ(g, out);
  pool.Dispose();
  EXPECT_TRUE(pool.Holder().empty());
}

TEST_F(MonoPoolTest, AsyncGetSetsANewRowsStateAFrameLater) {
  MonoPool<Row> pool(placed, list->transform());
  pool.BeginSetup();
  auto t = pool.GetAsync(false);
  EXPECT_TRUE(t.IsPending());
  // The new row joins Data only once its active state has been set, one frame later.
  EXPECT_TRUE(pool.Data().empty());
  Step();
  ASSERT_TRUE(t.IsSucceeded());
  EXPECT_FALSE(t.GetResult()->gameObject()->activeSelf());
  EXPECT_EQ(pool.Data().size(), 1u);
  auto init = pool.InitPoolAsync(3);
  Step(3);
  EXPECT_TRUE(init.IsSucceeded());
  // The row made by GetAsync is still owned, and 1 is below 3, so three are added: 1 + 3 = 4.
  EXPECT_EQ(pool.Holder().size(), 4u);
}

}  // namespace
