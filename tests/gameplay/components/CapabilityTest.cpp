// Category bits and masks, the capability pack's flags, and the component events' subscription.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/ComponentEvent.h"
#include "data/config/EntityType.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/components/IEffect.h"
#include "gameplay/components/IHeroAttacker.h"
#include "gameplay/components/IHeroSkill.h"
#include "support/HeadlessWorld.h"

namespace {

TEST(EntityCategory, BitIsOneShiftedByTheLowFiveBits) {
  struct Case {
    EntityType type;
    std::uint32_t bit;
  };
  // The expected values are written out rather than computed, so they pin the layout: Enemy is
  // 0x10, which is 1 << 4, and All lands on the top bit, 31.
  const Case cases[] = {
      {EntityType::None, 0x1u},           {EntityType::Wheel, 0x2u},       {EntityType::Enemy, 0x10u},
      {EntityType::FinishTrigger, 0x10000u}, {EntityType::Boss, 0x4000000u}, {EntityType::Pet, 0x10000000u},
      {EntityType::All, 0x80000000u},
  };
  for (const Case& c : cases) EXPECT_EQ(EntityTypeBit(c.type), c.bit) << eng::EnumName(c.type);
}

TEST(EntityCategory, ListMaskLeavesNoneAllAndOutOfRangeOut) {
  struct Case {
    std::vector<EntityType> types;
    std::uint32_t mask;
  };
  // The last case shows why range is checked before shifting. The low five bits of 32 are 0 and
  // those of -4 are 28, so a bare shift would quietly add the bits of None and Pet. A repeated
  // category sets its bit once.
  const Case cases[] = {
      {{}, 0u},
      {{EntityType::None, EntityType::All}, 0u},
      {{EntityType::Enemy, EntityType::All, EntityType::Boss}, 0x10u | 0x4000000u},
      {{EntityType::Wheel, EntityType::Wheel}, 0x2u},
      {{static_cast<EntityType>(32), static_cast<EntityType>(-4)}, 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(EntityTypeMask(c.types), c.mask);
}

TEST(EntityCategory, MasksMeetOnTheCategoryBit) {
  EXPECT_FALSE(CanHit(0u, EntityTypeBit(EntityType::Enemy)));
  // A full mask meets every category in the enum table, including All on bit 31, while the empty
  // mask above meets nothing.
  for (const auto& e : eng::EnumTableOf<EntityType>()) EXPECT_TRUE(CanHit(0xFFFFFFFFu, EntityTypeBit(e.value)));
  EXPECT_TRUE(CanHit(EntityTypeBit(EntityType::Boss), EntityTypeBit(EntityType::Boss)));
  EXPECT_FALSE(CanHit(EntityTypeBit(EntityType::Boss), EntityTypeBit(EntityType::Enemy)));
}

// Two capabilities on one component, through the shared component base.
class MoverJumper : public BaseComponent, public virtual IMover, public virtual IJumper {
 public:
  ComponentEvent<>& OnMovementComplete() override { return moved; }
  float Speed() const override { return 1.f; }
  eng::Vector3 MoveDirection() const override { return eng::Vector3(0, 0, 1); }
  float MaxDistance() const override { return 1.f; }
  void OnMovementFinished() override { moved.Invoke(); }
  ComponentEvent<IHitable*>& OnJumperComplete() override { return jumped; }
  std::uint32_t TargetMask() const override { return 0; }
  void OnJumpSucceed(IHitable* t) override { jumped.Invoke(t); }
  ComponentEvent<> moved;
  ComponentEvent<IHitable*> jumped;
};

class CapabilityPackTest : public testing_support::HeadlessWorld {};

// The flags are worked out from the references at the time of the call, not stored when a
// reference is set.
TEST_F(CapabilityPackTest, FlagsFollowTheLiveReferences) {
  eng::GameObject* unit = eng::GameObject::Create("Unit");
  MoverJumper* c = unit->AddComponent<MoverJumper>();
  CapabilityPack pack;
  EXPECT_EQ(pack.Flags(), CapabilityFlags::None);
  pack.Mover.Reset(c);
  pack.Jumper.Reset(c);
  EXPECT_EQ(pack.Flags(), CapabilityFlags::Move | CapabilityFlags::Jump);
  // One component base under both capabilities: a list of components sees it once.
  IComponent* viaMover = static_cast<IMover*>(c);
  IComponent* viaJumper = static_cast<IJumper*>(c);
  EXPECT_EQ(viaMover, viaJumper);
  // No reference is reset by hand here. The pack has to notice by itself that the component died
  // with its object, otherwise combat code would go on calling a destroyed mover.
  eng::GameObject::DestroyImmediate(unit);
  EXPECT_EQ(pack.Flags(), CapabilityFlags::None);
}

class ComponentEventTest : public testing_support::HeadlessWorld {};

TEST_F(ComponentEventTest, StartsEmptyAndResetDropsEarlierSubscribers) {
  ComponentEvent<int> e;
  std::vector<std::string> journal;
  e.Invoke(1);  // the empty handler alone
  EXPECT_EQ(e.SubscriberCount(), 0u);
  e.Subscribe([&](int v) { journal.push_back("early " + std::to_string(v)); });
  e.Reset();  // what Initialize does
  // The id is the only way to remove an ownerless handler later. Valid ids are not 0, because 0 is
  // what a refused subscription returns.
  const auto id = e.Subscribe([&](int v) { journal.push_back("a " + std::to_string(v)); });
  e.Subscribe([&](int v) { journal.push_back("b " + std::to_string(v)); });
  e.Invoke(2);
  e.Unsubscribe(id);
  // Removing the same id twice must do nothing the second time; in particular it must not take out
  // the handler of b.
  e.Unsubscribe(id);
  e.Invoke(3);
  // The early handler was dropped by the reset before value 2, and a was removed before value 3,
  // so only b hears both. Handlers run in the order they subscribed.
  EXPECT_EQ(journal, (std::vector<std::string>{"a 2", "b 2", "b 3"}));
  EXPECT_EQ(e.Subscribe(ComponentEvent<int>::Handler{}), 0u);
}

TEST_F(ComponentEventTest, OwnedHandlerIsSkippedOnceItsOwnerDies) {
  ComponentEvent<> e;
  int calls = 0;
  eng::GameObject* owner = eng::GameObject::Create("Owner");
  e.Subscribe(owner, [&] { ++calls; });
  // The cast selects the overload that takes an owner. A null owner is refused outright and does
  // not become a handler without an owner, so this lambda adds nothing to the count of calls.
  EXPECT_EQ(e.Subscribe(static_cast<const eng::Object*>(nullptr), [&] { ++calls; }), 0u);
  e.Invoke();
  eng::GameObject::DestroyImmediate(owner);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  // After the raise that follows the owner's death, the dead entry no longer counts as a
  // subscriber.
  EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(ComponentEvent, HandlerThatUnsubscribesItselfLeavesTheRaiseWhole) {
  ComponentEvent<> e;
  std::vector<int> order;
  ComponentEvent<>::HandlerId first = 0;
  // The handler captures the id by reference because the id is known only after Subscribe returns.
  // That is in time, since the handler first runs at Invoke.
  first = e.Subscribe([&] {
    order.push_back(1);
    e.Unsubscribe(first);
  });
  e.Subscribe([&] { order.push_back(2); });
  e.Invoke();
  e.Invoke();
  // The first raise gives 1 then 2: removing the running handler must not skip the one after it.
  // The second raise reaches only the remaining handler and adds another 2.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(ComponentEvent, ConcurrentSubscriptionsAreAllKept) {
  ComponentEvent<> e;
  std::atomic<int> calls{0};
  // Four threads subscribe 200 times each, 800 in all, and take back every odd round, so 400
  // handlers must remain. A lost insertion or removal shows up as a different count.
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        const auto id = e.Subscribe([&] { calls.fetch_add(1); });
        if (i % 2) e.Unsubscribe(id);
      }
    });
  // The threads must be joined before counting, as the total is fixed only once they have all
  // finished.
  for (auto& t : threads) t.join();
  EXPECT_EQ(e.SubscriberCount(), static_cast<std::size_t>(kThreads * kEach / 2));
  e.Invoke();
  EXPECT_EQ(calls.load(), kThreads * kEach / 2);
}

}  // namespace
