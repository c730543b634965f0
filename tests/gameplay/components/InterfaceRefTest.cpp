// An interface reference reads the very component it was set to, through clones and until
// that component dies.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Template.h"
#include "gameplay/components/InterfaceRef.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

struct ITicks {
  virtual ~ITicks() = default;
  virtual int Ticks() const = 0;
};
// The interface is the second base, so its pointer differs from the component's.
struct Ticker : Component, ITicks {
  int ticks = 0;
  int Ticks() const override { return ticks; }
};
// The holder sits on the root and its target on the child, so a clone has to point at its own
// child, not at the original's.
struct Holder : Component {
  InterfaceRef<ITicks> target;
  static void Fields(FieldTable<Holder>& t) { ENG_FIELD_LIST(t, target); }
};

class InterfaceRefTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    RegisterComponent<Ticker>("InterfaceRefTicker");
    RegisterComponent<Holder>("InterfaceRefHolder");
  }
};

TEST_F(InterfaceRefTest, ReadsItsOwnTargetThroughAClone_AndNullOnceTheTargetDies) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  Ticker* ticker = child->AddComponent<Ticker>().Get();
  ticker->ticks = 1;
  Holder* holder = root->AddComponent<Holder>().Get();
  holder->target.Reset(ticker);
  // The expected pointer is cast to ITicks first, because the interface part of a Ticker lies at
  // another address than its Component part.
  ASSERT_EQ(holder->target.Get(), static_cast<ITicks*>(ticker));

  GameObject* clone = Instantiate(root).Get();
  ASSERT_NE(clone, nullptr);
  Ticker* cloneTicker = clone->transform()->Find("Child")->gameObject()->GetComponent<Ticker>();
  ASSERT_NE(cloneTicker, nullptr);
  // The two tickers now hold 1 and 2, so reading through the wrong reference shows up as a wrong
  // number.
  cloneTicker->ticks = 2;
  Holder* cloneHolder = clone->GetComponent<Holder>();
  ASSERT_EQ(cloneHolder->target.Get(), static_cast<ITicks*>(cloneTicker));
  EXPECT_EQ(cloneHolder->target.Get()->Ticks(), 2);
  EXPECT_EQ(holder->target.Get()->Ticks(), 1);

  // Only the clone's ticker dies. Its reference must then read as empty through Get, the bool
  // conversion and component alike, while the original's still reaches its living target.
  Object::DestroyImmediate(cloneTicker);
  EXPECT_EQ(cloneHolder->target.Get(), nullptr);
  EXPECT_FALSE(cloneHolder->target);
  EXPECT_EQ(cloneHolder->target.component(), nullptr);
  EXPECT_EQ(holder->target.Get(), static_cast<ITicks*>(ticker));

  // Unlike the case above, the ticker is still alive here: Reset without an argument empties the
  // reference by itself.
  holder->target.Reset();
  EXPECT_FALSE(holder->target);
}

}  // namespace
