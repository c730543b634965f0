/*
 * Runs the effects that are plain objects bound to a transform: Initialize records the owner and
 * its resting state, Apply starts the motion, and the world's Step advances it. Cancel or Dispose
 * must bring the resting state back at once, even halfway. Times are counted in frames of 1/60 s,
 * so 6 frames are 0.1 s. The colour tests add a source character and a pooled template on top of
 * the same fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/effects/DeathScaleEffect.h"
#include "gameplay/effects/HitKnockbackEffect.h"
#include "gameplay/effects/HitScaleEffect.h"
#include "gameplay/effects/MeshDissolveEffect.h"
#include "gameplay/effects/ShatteredMeshEffect.h"
#include "gameplay/effects/SyncParticleColorEffect.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

namespace {

using testing_support::ExpectNear;

class EffectModulesTest : public testing_support::HeadlessWorld {
 protected:
  eng::Transform* Owner(const char* name = "Owner") { return eng::GameObject::Create(name)->transform(); }
};

// The hit delay: a second hit inside it is dropped, one at its end starts a new punch, which
// shows in when the motion ends (0.2 s after the hit that started it).
TEST_F(EffectModulesTest, KnockbackTiltsAndHonoursTheHitDelay) {
  struct Case {
    int gapFrames;
    bool secondAccepted;
  };
  // A gap of 3 frames is 0.05 s and falls inside the delay; 6 frames are 0.1 s, its end. In the
  // second case the new punch runs from frame 6 to about frame 18, so it is still playing at frame
  // 13, where the first one has ended.
  for (const Case c : {Case{3, false}, Case{6, true}}) {
    eng::Transform* owner = Owner();
    // A resting rotation other than identity shows that the tilt returns to the owner's own pose
    // and not to zero.
    owner->SetLocalEulerAngles(eng::Vector3(0, 90, 0));
    HitKnockbackEffect fx;
    fx.Initialize(owner);
    fx.Apply();
    Step(2);
    EXPECT_GT(std::fabs(owner->localEulerAngles().x), 1.f) << "it tilts about x";
    Step(c.gapFrames - 2);
    fx.Apply();
    Step(13 - c.gapFrames);  // 13 frames after the first hit: its own punch is over
    EXPECT_EQ(fx.IsPlaying(), c.secondAccepted) << "gap of " << c.gapFrames << " frames";
    Step(12);
    EXPECT_FALSE(fx.IsPlaying());
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::fabs(glm::dot(owner->localRotation(), eng::QuatFromEuler(eng::Vector3(0, 90, 0)))), 1.f, 1e-4f);
  }

  // Nothing before Initialize; Cancel puts the rotation back at once.
  eng::Transform* owner = Owner();
  HitKnockbackEffect fx;
  fx.Apply();
  EXPECT_FALSE(fx.IsPlaying());
  fx.Initialize(owner);
  fx.Apply();
  Step(3);
  fx.Cancel();
  EXPECT_FALSE(fx.IsPlaying());
  // Cancel writes the stored rotation back, so the comparison is exact; a punch that runs out is
  // checked above with a tolerance.
  EXPECT_EQ(owner->localRotation(), eng::kIdentityRotation);
}

TEST_F(EffectModulesTest, ScalePunchSettlesBackAndNeedsItsStartingScale) {
  eng::Transform* target = Owner("Target");
  target->SetLocalScale(eng::Vector3(2.f));
  HitScaleEffect early;
  early._targetTransform = target;
  early.Apply();  // before Initialize: no scale to return to, so it must leave the object alone
  Step(2);
  EXPECT_EQ(target->localScale(), eng::Vector3(2.f));

  HitScaleEffect fx;
  fx.punchStrength = 0.5f;
  fx.Initialize(Owner());  // a set target wins over the owner
  fx._targetTransform = target;
  // The first Initialize ran without a target. This second call has to take its resting scale from
  // the target set in between, or the punch would settle on the wrong size.
  fx.Initialize(Owner());
  fx.Apply();
  Step(3);
  EXPECT_GT(target->localScale().x, 2.f);
  // The punch is uniform: x and y grow by the same amount.
  EXPECT_EQ(target->localScale().x, target->localScale().y);
  Step(10);
  EXPECT_FALSE(fx.IsPlaying());
  ExpectNear(target->localScale(), eng::Vector3(2.f));
  fx.Apply();
  Step(2);
  // Disposed two frames into a punch, the target must already have its exact scale again, with no
  // further frame to settle.
  fx.Dispose();
  EXPECT_EQ(target->localScale(), eng::Vector3(2.f));
}

TEST_F(EffectModulesTest, DeathScalePopsThenShrinksAndRestartsFromTheOriginal) {
  eng::Transform* owner = Owner();
  // Unequal axes show that the effect multiplies the original scale: a swell of 1.05 gives 1.05,
  // 2.1, 1.05 and not one size for all three.
  owner->SetLocalScale(eng::Vector3(1.f, 2.f, 1.f));
  DeathScaleEffect fx;
  fx.Initialize(owner);
  fx.Apply();
  Step(6);  // the 0.1 s swell ends on 1.05 of the size
  ExpectNear(owner->localScale(), eng::Vector3(1.05f, 2.1f, 1.05f), 1e-3f);
  Step(6);  // part of the shrink
  EXPECT_LT(owner->localScale().x, 1.f);
  fx.Apply();  // again while shrinking: from the original size
  EXPECT_EQ(owner->localScale(), eng::Vector3(1.f, 2.f, 1.f));
  // Six frames of swell, twelve of shrink (0.2 s) and one to spare, counted from the second Apply.
  Step(6 + 12 + 1);
  ExpectNear(owner->localScale(), eng::Vector3(0.f), 1e-5f);
  EXPECT_FALSE(fx.IsPlaying());
  // Cancel also restores the size after the effect has finished, when nothing is playing any more.
  fx.Cancel();
  EXPECT_EQ(owner->localScale(), eng::Vector3(1.f, 2.f, 1.f));
}

TEST_F(EffectModulesTest, DissolveRunsThroughPropertyBlocksAndCancelsToUndissolved) {
  eng::Transform* owner = Owner();
  eng::MeshRenderer* a = owner->gameObject()->AddComponent<eng::MeshRenderer>();
  eng::MeshRenderer* b = eng::GameObject::Create("Child", owner)->AddComponent<eng::MeshRenderer>();
  a->SetSharedMaterial(eng::Material::Create("Dovaleth/Dissolve"));
  const int color = eng::ShaderProperty::PropertyToID("_Color");
  const int enabled = eng::ShaderProperty::PropertyToID("_DissolveEnabled");
  const int amount = eng::ShaderProperty::PropertyToID("_DissolveAmount");
  // The renderer already carries a block with its own colour. The effect has to read that block,
  // add its values and write it back; a fresh block would wipe the red.
  eng::MaterialPropertyBlock own;
  own.SetColor(color, eng::Color(1, 0, 0, 1));
  a->SetPropertyBlock(own);

  MeshDissolveEffect fx;
  fx.duration = 1.f;
  fx.Initialize(owner);
  // Initialize gathers the renderers of the owner and its children, so the child without a
  // material counts too.
  ASSERT_EQ(fx.targetRenderers.size(), 2u);
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat(amount), 0.f);
  fx.Apply();
  for (eng::Renderer* r : {static_cast<eng::Renderer*>(a), static_cast<eng::Renderer*>(b)})
    EXPECT_FLOAT_EQ(r->propertyBlock().GetFloat(enabled), 1.f);
  // 30 frames are half of the 1 s duration, so the amount should be near 0.5 on both renderers.
  Step(30);
  EXPECT_NEAR(a->propertyBlock().GetFloat(amount), 0.5f, 0.02f);
  EXPECT_NEAR(b->propertyBlock().GetFloat(amount), 0.5f, 0.02f);
  EXPECT_EQ(a->propertyBlock().GetColor(color), eng::Color(1, 0, 0, 1)) << "other block values survive";

  eng::Object::DestroyImmediate(b->gameObject());  // a missing renderer is skipped
  fx.Cancel();
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat(amount), 0.f);
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat(enabled), 1.f) << "the switch stays on";
  // 30 frames before the cancel and 40 after it go past the 1 s duration, so a motion left running
  // would have raised the amount again.
  Step(40);
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat(amount), 0.f);
}

TEST_F(EffectModulesTest, ShardsBounceAboveTheSleepSpeedAndSleepAtOrBelowIt) {
  // One step of 0.1 s onto a floor at -3 from just above it, with gravity 0 to pick the
  // landing speed exactly.
  struct Case {
    float vy;
    bool sleeps;
    float vyAfter;
  };
  // The limit is 1.5 and belongs to the sleeping side. Above it the speed is turned round and
  // multiplied by the 0.3 passed in: 1.6 gives 0.48 and 20 gives 6. A shard that falls asleep
  // keeps its last velocity.
  const Case cases[] = {{-1.5f, true, -1.5f}, {-1.0f, true, -1.0f}, {-1.6f, false, 0.48f}, {-20.f, false, 6.f}};
  for (const Case& c : cases) {
    eng::Transform* t = eng::GameObject::Create("Shard")->transform();
    // 0.05 above the floor is near enough for the slowest case: at -1.0 a step of 0.1 s moves it
    // 0.1, past the floor, and it is put back on -3 exactly.
    t->SetPosition(eng::Vector3(0, -2.95f, 0));
    std::vector<ShardState> shards(1);
    shards[0].Transform = t;
    shards[0].Velocity = eng::Vector3(2.f, c.vy, 1.f);
    // The result counts the shards that were asleep when the step reached them, so one that falls
    // asleep during this step is not counted yet.
    EXPECT_EQ(ShatteredMeshEffect::StepShards(shards, 0.1f, 0.f, -3.f, 0.3f), 0);
    EXPECT_EQ(shards[0].IsSleeping, c.sleeps) << c.vy;
    EXPECT_NEAR(shards[0].Velocity.y, c.vyAfter, 1e-5f) << c.vy;
    EXPECT_FLOAT_EQ(t->position().y, -3.f);
    if (!c.sleeps) {
      // A bounce also slows the sideways motion, here from 2.0 to 1.4.
      EXPECT_FLOAT_EQ(shards[0].Velocity.x, 1.4f);
    }
    // A sleeping shard counts on the next step and does not move.
    if (c.sleeps) {
      const eng::Vector3 at = t->position();
      // Gravity is 35 this time, so a shard that was still simulated would change its velocity and
      // try to move.
      EXPECT_EQ(ShatteredMeshEffect::StepShards(shards, 0.1f, 35.f, -3.f, 0.3f), 1);
      EXPECT_EQ(t->position(), at);
    }
  }
}

TEST_F(EffectModulesTest, ShatterFliesEveryShardOnceUntilAllSleep) {
  eng::Random::InitState(3);
  eng::Transform* owner = Owner();
  ShatteredMeshEffect fx;
  fx.Initialize(owner);
  fx.Apply();
  // An Apply without shards must not mark the effect as used, because the same object is given
  // shards and applied again below.
  EXPECT_FALSE(fx.IsShattered()) << "no shards: nothing to do";
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* shard = eng::GameObject::Create("Shard", owner);
    fx.renderers.emplace_back(shard->AddComponent<eng::MeshRenderer>());
  }
  // The delay is 30 frames, so the size check after 20 frames falls inside it.
  fx.scaleDelay = 0.5f;
  fx.Apply();
  ASSERT_TRUE(fx.IsShattered());
  ASSERT_EQ(fx.shards().size(), 3u);
  for (const ShardState& s : fx.shards()) {
    EXPECT_GE(s.Velocity.z, 10.f - 1e-4f);
    EXPECT_GE(s.Velocity.y, 2.f);
    EXPECT_LE(s.Velocity.y, 6.f);
    EXPECT_LE(std::fabs(s.Velocity.x), 3.f);
    EXPECT_NEAR(glm::length(s.RotAxis), 400.f, 0.01f);
  }
  Step(20);
  EXPECT_EQ(fx.renderers[0]->transform()->localScale(), eng::Vector3(1.f)) << "no shrink during the delay";
  fx.Apply();  // a second time does nothing
  // Ten seconds, long enough for the bounces to die down, the shards to fall asleep on the floor
  // and the shrink to reach zero.
  Step(600);
  EXPECT_FALSE(fx.IsRunning());
  for (const ShardState& s : fx.shards()) {
    EXPECT_TRUE(s.IsSleeping);
    EXPECT_FLOAT_EQ(s.Transform->position().y, -3.f);
    ExpectNear(s.Transform->localScale(), eng::Vector3(0.f));
  }

  // The owner's destruction ends a running shatter.
  eng::Transform* other = Owner("Other");
  ShatteredMeshEffect second;
  // This shard has no parent, so it outlives the owner; the run must end because the owner is
  // gone, not because its shards are.
  second.renderers.emplace_back(eng::GameObject::Create("Shard")->AddComponent<eng::MeshRenderer>());
  second.Initialize(other);
  second.Apply();
  Step(2);
  ASSERT_TRUE(second.IsRunning());
  eng::Object::DestroyImmediate(other->gameObject());
  Step(2);
  EXPECT_FALSE(second.IsRunning());
}

class SyncColorEffectTest : public EffectModulesTest {
 protected:
  // Builds a switched-off template for the pool and an owner with two drawn children. The body is
  // created first and holds the colour; the weapon has no material and is there to be passed over
  // by the search.
  void SetUp() override {
    EffectModulesTest::SetUp();
    // The pool clones the template: its component must be known to the registry.
    eng::RegisterComponent<VFX_SyncParticleColor>("VFX_SyncParticleColor");
    eng::GameObject* t = eng::GameObject::Create("TintTemplate");
    t->SetActive(false);
    tmpl = t->AddComponent<VFX_SyncParticleColor>();
    owner = Owner();
    body = eng::GameObject::Create("Armature_Body", owner)->AddComponent<eng::SkinnedMeshRenderer>();
    auto m = eng::Material::Create("Dovaleth/Diffuse");
    m->SetColor("_Color", eng::Color(0.1f, 0.8f, 0.3f, 1.f));
    body->SetSharedMaterial(m);
    eng::GameObject::Create("Weapon", owner)->AddComponent<eng::MeshRenderer>();
  }
  VFX_SyncParticleColor* tmpl = nullptr;
  eng::Transform* owner = nullptr;
  eng::SkinnedMeshRenderer* body = nullptr;
};

TEST_F(SyncColorEffectTest, FindsTheSourceRendererByNameAndReadsItsColour) {
  struct Case {
    const char* name;
    bool custom, direct, ignoreCase;
    bool found;
  };
  const Case cases[] = {
      {"", false, false, false, true},               // the source itself: its first renderer is the body
      {"Armature_Body", true, true, false, true},    // exact name
      {"armature_b", true, false, true, true},       // part of the name, any case
      {"armature_b", true, false, false, false},     // part of the name, case matters
      {"Armature", true, true, false, false},        // not an exact name
  };
  for (const Case& c : cases) {
    SyncParticleColorEffect fx;
    fx.customSourceRenderer = c.custom;
    fx.useNameDirectly = c.direct;
    fx.ignoreCaseName = c.ignoreCase;
    fx.sourceTransformName = c.name;
    fx.Initialize(owner);
    // Compared both ways: a name that should not match must leave the effect without the body, and
    // the colour read must then differ from the body's.
    EXPECT_EQ(fx.sourceRenderer.Get() == body, c.found) << c.name;
    EXPECT_EQ(fx.sourceColor() == eng::Color(0.1f, 0.8f, 0.3f, 1.f), c.found) << c.name;
  }
}

TEST_F(SyncColorEffectTest, ApplySpawnsTheTintedEffectAtTheSource) {
  owner->SetPosition(eng::Vector3(1, 0, 5));
  SyncParticleColorEffect fx;
  fx.visualEffect = tmpl;
  fx.effectOffset = eng::Vector3(0, 1, 0);
  fx.effectOffsetEuler = eng::Vector3(0, 90, 0);
  fx.Initialize(owner);
  fx.Apply();
  ASSERT_EQ(Pools::PoolSystem::GetCount(tmpl), 1);
  // Without isSetParent the spawned copy hangs under the pool system's own transform, where it is
  // the first child.
  VFX_SyncParticleColor* spawned = Pools::PoolSystem::Instance()->transform()->GetChild(0)->gameObject()->GetComponent<VFX_SyncParticleColor>();
  ASSERT_NE(spawned, nullptr);
  // The owner at (1, 0, 5) plus the offset (0, 1, 0) gives (1, 1, 5). The yaw of 90 degrees turns
  // the forward axis from +z to +x.
  ExpectNear(spawned->transform()->position(), eng::Vector3(1, 1, 5));
  ExpectNear(spawned->transform()->forward(), eng::Vector3(1, 0, 0));

  // A later colour change is seen only when reading in real time.
  body->sharedMaterial()->SetColor("_Color", eng::Color(1, 1, 0, 1));
  // The colour was cached by the earlier calls, so this spawn still uses the old one although the
  // material has changed.
  fx.Apply();
  EXPECT_EQ(fx.sourceColor(), eng::Color(0.1f, 0.8f, 0.3f, 1.f));
  fx.updateCacheRealtime = true;
  fx.isSetParent = true;
  fx.Apply();
  EXPECT_EQ(fx.sourceColor(), eng::Color(1, 1, 0, 1));
  EXPECT_EQ(Pools::PoolSystem::GetCount(tmpl), 3);
  // The owner also has the body and the weapon as children, so the spawned copy is looked for by
  // its component. Its local position is the bare offset, as the parent already supplies the rest.
  bool parented = false;
  for (int i = 0; i < owner->childCount(); ++i)
    if (auto* v = owner->GetChild(i)->gameObject()->GetComponent<VFX_SyncParticleColor>()) {
      parented = true;
      ExpectNear(v->transform()->localPosition(), eng::Vector3(0, 1, 0));
    }
  EXPECT_TRUE(parented);
}

}  // namespace
