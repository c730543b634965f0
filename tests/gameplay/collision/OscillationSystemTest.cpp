// Oscillating road items: the swing range from the two offsets, a phase of their own, and
// entries that stop at once when unregistered and leave at the next tick.
#include "gameplay/collision/OscillationSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/components/OscillatorComponent.h"
#include "support/HeadlessWorld.h"

namespace {

class OscillationSystemTest : public testing_support::HeadlessWorld {
 protected:
  OscillatorComponent* Item(float left, float right, eng::Vector3 at = {0, 1, 7}) {
    eng::GameObject* go = eng::GameObject::Create("Swinging");
    go->transform()->SetPosition(at);
    OscillatorComponent* o = go->AddComponent<OscillatorComponent>();
    o->Setup(left, right);
    return o;
  }
  CapabilityPack Pack(OscillatorComponent* o) {
    CapabilityPack p;
    p.Oscillator.Reset(o);
    return p;
  }
  static float ExpectedX(const OscillatorData& d) {
    return d.MidPoint + d.Radius * std::sin(d.Phase + d.Speed * static_cast<float>(eng::Time::time()));
  }
};

TEST_F(OscillationSystemTest, OffsetsGiveTheCentreAndAmplitude) {
  struct Case {
    float left, right, mid, radius;
  };
  const Case cases[] = {{2, 5, 1.5f, 3.5f}, {3, 3, 0, 3}, {0, 0, 0, 0}, {4, 1, -1.5f, 2.5f}};
  auto* system = OscillationSystem::Instance();
  for (const Case& c : cases) {
    auto* o = Item(c.left, c.right);
    OscillationSystem::Register(o->transform(), Pack(o), CapabilityFlags::Oscillate | CapabilityFlags::Hit);
    const OscillatorData& d = system->DataAt(system->Count() - 1);
    EXPECT_TRUE(d.IsActive);
    EXPECT_FLOAT_EQ(d.MidPoint, c.mid);
    EXPECT_FLOAT_EQ(d.Radius, c.radius);
    EXPECT_FLOAT_EQ(d.Speed, 1.5f);
    EXPECT_GE(d.Phase, 0.f);
    EXPECT_LE(d.Phase, 10.f);
  }
  // Two items registered in one frame start at different points of the swing.
  EXPECT_NE(system->DataAt(0).Phase, system->DataAt(1).Phase);

  // Without the capability nothing is registered.
  auto* still = Item(2, 5);
  OscillationSystem::Register(still->transform(), Pack(still), CapabilityFlags::Hit);
  EXPECT_EQ(system->Count(), 4);
}

TEST_F(OscillationSystemTest, EachTickSetsXOnTheSineAndKeepsYAndZ) {
  auto* system = OscillationSystem::Instance();
  auto* a = Item(2, 5);
  auto* b = Item(1, 1, {9, 3, 40});
  system->RegisterInterval(a->transform(), a);
  system->RegisterInterval(b->transform(), b);
  for (int frame = 0; frame < 3; ++frame) {
    Step(7);
    system->ManualUpdate();
    const eng::Vector3 pa = a->transform()->position();
    const eng::Vector3 pb = b->transform()->position();
    EXPECT_NEAR(pa.x, ExpectedX(system->DataAt(0)), 1e-4f);
    EXPECT_NEAR(pb.x, ExpectedX(system->DataAt(1)), 1e-4f);
    EXPECT_GE(pa.x, -2.f - 1e-4f);
    EXPECT_LE(pa.x, 5.f + 1e-4f);
    EXPECT_EQ(pa.y, 1.f);
    EXPECT_EQ(pa.z, 7.f);
    EXPECT_EQ(pb.y, 3.f);
    EXPECT_EQ(pb.z, 40.f);
  }
}

TEST_F(OscillationSystemTest, UnregisteredItemsStopAtOnceAndLeaveAtTheNextTick) {
  OscillationSystem::Unregister(nullptr);  // no instance yet: nothing happens, nothing is created
  auto* system = OscillationSystem::Instance();
  auto* a = Item(2, 5);
  auto* b = Item(2, 5);
  auto* gone = Item(2, 5);
  for (auto* o : {a, b, gone}) system->RegisterInterval(o->transform(), o);
  Step();
  system->ManualUpdate();
  const float bx = b->transform()->position().x;

  OscillationSystem::Unregister(b);
  EXPECT_FALSE(system->DataAt(1).IsActive);
  EXPECT_EQ(system->Count(), 3);  // kept until the next tick
  eng::Object::DestroyImmediate(gone->gameObject());
  Step(5);
  system->ManualUpdate();
  EXPECT_EQ(b->transform()->position().x, bx);  // stopped where it was
  ASSERT_EQ(system->Count(), 1);
  EXPECT_NEAR(a->transform()->position().x, ExpectedX(system->DataAt(0)), 1e-4f);

  OscillationSystem::Unregister(a);
  OscillationSystem::Unregister(a);  // a second time finds only the same inactive entry
  system->ManualUpdate();
  EXPECT_EQ(system->Count(), 0);
}

}  // namespace
