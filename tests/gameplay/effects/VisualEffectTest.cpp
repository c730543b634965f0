/*
 * Tests pooled visual effects and the small components around them, with frames of 1/60 s stepped
 * by the headless world. The spawn tests follow one pooled copy through several lives, to show
 * that a timed return acts on the life that started it. The others check how particle lists are
 * driven, how beams and strikes move, and how colours and shader values reach renderers. Several
 * components get their fields after being added, so their Awake is called again by hand.
 */
#include "gameplay/effects/VisualEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/effects/AutoDestroyPS.h"
#include "gameplay/effects/MonoParticle.h"
#include "gameplay/effects/ShaderControlField.h"
#include "gameplay/effects/VFXManager.h"
#include "gameplay/effects/VFX_LineRendererEffect.h"
#include "gameplay/effects/VFX_ScaleEffect.h"
#include "gameplay/effects/VFX_SyncParticleColor.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

namespace {

using Pools::PoolExtensions;
using testing_support::ExpectNear;

// A system that plays for ever without particles, so a stop ends it at once and its clock
// shows whether a play started it over.
eng::ParticleSystem* QuietSystem(eng::Transform* parent, const char* name) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  eng::ParticleSystem* ps = go->AddComponent<eng::ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = true;
  ps->emission.rateOverTime = 0.f;
  ps->Stop();  // it started in its Awake
  return ps;
}

class VisualEffectTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameplayTypes::Register();
  }
  // The template is switched off before the component is added, and copies of it come out of the
  // pool with the same waiting time.
  VisualEffect* MakeTemplate(float wait = 0.5f) {
    eng::GameObject* go = eng::GameObject::Create("SparkTemplate");
    go->SetActive(false);
    VisualEffect* fx = go->AddComponent<VisualEffect>();
    fx->waitForDestroy = wait;
    return fx;
  }
  // The pool switches a returned copy off and keeps it, so the pointer stays valid and the active
  // flag tells where the copy is.
  static bool Returned(VisualEffect* fx) { return !fx->gameObject()->activeSelf(); }
};

TEST_F(VisualEffectTest, SpawnReturnsItselfAfterItsWait) {
  VisualEffect* tmpl = MakeTemplate(0.5f);
  VisualEffect* fx = PoolExtensions::Spawn(tmpl, eng::Vector3(1, 0, 0));
  ASSERT_NE(fx, nullptr);
  // The wait of 0.5 s is 30 frames: still out after 29, back by 31.
  Step(29);
  EXPECT_FALSE(Returned(fx));
  Step(2);
  EXPECT_TRUE(Returned(fx));
  EXPECT_EQ(Pools::PoolSystem::IdleCount(tmpl), 1);

  // A field changed on the idle copy lasts into its next life, because the pool hands out the same
  // object and not a new clone.
  fx->autoDestroy = false;  // the idle copy is the one handed out next
  ASSERT_EQ(PoolExtensions::Spawn(tmpl), fx);
  Step(120);
  EXPECT_FALSE(Returned(fx));
}

// The fault: a return started in one spawn must never take back a later spawn of the object.
TEST_F(VisualEffectTest, TimedReturnsBelongToTheirSpawn) {
  VisualEffect* tmpl = MakeTemplate(0.5f);
  VisualEffect* fx = PoolExtensions::Spawn(tmpl);
  Step(6);
  fx->StopAnDie(0.1f);  // back after 0.1 s; the spawn's own 0.5 s return is still pending
  // 13 frames since the spawn: the short return, due at frame 12, has fired, while the first one
  // was due at frame 30. The 30 frames stepped below end at 43, so the old timer would have struck
  // by then.
  Step(7);
  ASSERT_TRUE(Returned(fx));
  fx->autoDestroy = false;  // the next life starts no return of its own
  ASSERT_EQ(PoolExtensions::Spawn(tmpl), fx);  // the same copy, a new life
  Step(30);  // past the first life's 0.5 s
  EXPECT_FALSE(Returned(fx));

  // Another caller returning it also voids what is pending.
  fx->AutoDie();
  PoolExtensions::Despawn(fx);
  ASSERT_EQ(PoolExtensions::Spawn(tmpl), fx);
  Step(40);
  EXPECT_FALSE(Returned(fx));
  // A delay of 0 still ends the effect, within two frames and even with autoDestroy off.
  fx->StopAnDie(0.f);
  Step(2);
  EXPECT_TRUE(Returned(fx));
}

TEST_F(VisualEffectTest, PlayAndStopWalkTheListUpToAMissingEntry) {
  eng::GameObject* go = eng::GameObject::Create("Fx");
  VisualEffect* fx = go->AddComponent<VisualEffect>();
  eng::ParticleSystem* a = QuietSystem(go->transform(), "a");
  eng::ParticleSystem* gone = QuietSystem(go->transform(), "gone");
  eng::ParticleSystem* c = QuietSystem(go->transform(), "c");
  fx->particles = {a, gone, c};
  // Leaves a dead entry between two live ones, so the test can tell whether a walk stops there or
  // skips it.
  eng::Object::DestroyImmediate(gone->gameObject());

  fx->PlayEffect(0);
  EXPECT_FALSE(a->isPlaying()) << "without particleEffect nothing is driven";
  fx->particleEffect = true;
  fx->PlayEffect(0);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(c->isPlaying()) << "the walk ends at the missing entry";

  // Lets the clock run to about 0.17 s, so that a restart can be told from a system that simply
  // plays on.
  Step(10);
  const float t = a->time();
  ASSERT_GT(t, 0.1f);
  fx->PlayEffect(0);
  EXPECT_FLOAT_EQ(a->time(), t) << "a playing system is asked again, not restarted";
  // The argument asks for a repeat: 0 leaves a playing system alone, 1 sets it back to time 0.
  fx->PlayEffect(1);
  EXPECT_FLOAT_EQ(a->time(), 0.f) << "repeat restarts it";

  // Started directly, since PlayEffect never gets to it. StopEffect ends its walk at the same gap
  // and leaves it playing.
  c->Play();
  fx->StopEffect();
  EXPECT_TRUE(a->isStopped());
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(VisualEffectTest, ValidateFillsAnEmptyListFromTheTree) {
  eng::GameObject* go = eng::GameObject::Create("Fx");
  VisualEffect* fx = go->AddComponent<VisualEffect>();
  eng::ParticleSystem* a = QuietSystem(go->transform(), "a");
  // A child of the first system, so the search has to go deeper than one level and list a parent
  // before its child.
  eng::ParticleSystem* b = QuietSystem(a->transform(), "b");
  fx->OnValidate();
  EXPECT_TRUE(fx->particles.empty());
  fx->particleEffect = true;
  // With the flag set and the list still empty, the same call now fills it; before, it left the
  // list alone.
  fx->OnValidate();
  ASSERT_EQ(fx->particles.size(), 2u);
  EXPECT_EQ(fx->particles[0].Get(), a);
  EXPECT_EQ(fx->particles[1].Get(), b);
}

TEST(VfxLineWrapTest, OffsetWrapsIntoTheLoop) {
  struct Case {
    float offset, loop, wrapped;
  };
  // Negative offsets come back from the upper end: -3.5 in a loop of 1 gives 0.5, and -0.5 in a
  // loop of 2 gives 1.5. An offset equal to the loop is 0. A loop of zero or less, or a value that
  // is not a number, gives 0 too.
  const Case cases[] = {
      {0.25f, 1.f, 0.25f}, {-0.15f, 1.f, 0.85f}, {-3.5f, 1.f, 0.5f}, {1.f, 1.f, 0.f},
      {7.5f, 2.f, 1.5f},   {-0.5f, 2.f, 1.5f},   {0.3f, 0.f, 0.f},  {0.3f, -1.f, 0.f},
      {NAN, 1.f, 0.f},     {0.3f, NAN, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(VFX_LineRendererEffect::WrapOffset(c.offset, c.loop), c.wrapped, 1e-5f)
        << "offset " << c.offset << " loop " << c.loop;
}

TEST_F(VisualEffectTest, LineBeamScrollsBackwardsWithinTheLoop) {
  eng::GameObject* go = eng::GameObject::Create("Beam");
  eng::LineRenderer* line = go->AddComponent<eng::LineRenderer>();
  auto mat = eng::Material::Create("Dovaleth/Line");
  mat->SetTextureScale("_MainTex", eng::Vector2(3.f, 1.f));
  line->SetSharedMaterial(mat);
  auto fx = eng::GameObject::Create("BeamFx")->AddComponent<VFX_LineRendererEffect>();
  fx->line = line;
  // Replaces the material's y scale of 1, while the x scale of 3 must come through from the
  // material; both are checked in every frame below.
  fx->textureScaleY = 2.f;
  fx->Awake();  // read the base scale now that the line is set

  fx->SetSourceAndTarget(eng::Vector3(0, 1, 0), eng::Vector3(0, 1, 10));
  ASSERT_EQ(line->positionCount(), 2);
  ExpectNear(line->GetPosition(1), eng::Vector3(0, 1, 10));
  const eng::Vector3 path[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  // A path sets as many points as it holds, so the line goes from two points to three.
  fx->SetPath(path);
  EXPECT_EQ(line->positionCount(), 3);

  // The vector holds the texture's scale in x and y and its offset in z and w; the scroll moves z.
  const int st = eng::ShaderProperty::PropertyToID("_MainTex_ST");
  float previous = 0.f;
  for (int frame = 1; frame <= 30; ++frame) {
    Step();
    const eng::Vector4 v = line->propertyBlock().GetVector(st);
    ASSERT_GE(v.z, 0.f);
    ASSERT_LE(v.z, 1.f);
    EXPECT_FLOAT_EQ(v.x, 3.f);
    EXPECT_FLOAT_EQ(v.y, 2.f);
    EXPECT_FLOAT_EQ(v.w, 0.f);
    // -9 units a second is -0.15 a frame: the offset falls by 0.15, wrapping past 0 to 1.
    float expected = previous - 0.15f;
    // The first frame goes from 0 to -0.15 and wraps to 0.85.
    if (expected < 0.f) expected += 1.f;
    EXPECT_NEAR(v.z, expected, 1e-4f) << "frame " << frame;
    // Continues from the measured offset, so rounding errors do not add up over the 30 frames.
    previous = v.z;
  }
}

TEST_F(VisualEffectTest, StrikeStretchesFromAToB) {
  VFX_ScaleEffect* fx = eng::GameObject::Create("Strike")->AddComponent<VFX_ScaleEffect>();
  fx->speed = 60.f;
  fx->thickness = 0.5f;
  fx->meshBaseLength = 2.f;
  int done = 0;
  fx->Strike(eng::Vector3(0, 0, 0), eng::Vector3(6, 0, 0), [&] { ++done; });
  ExpectNear(fx->transform()->position(), eng::Vector3(0, 0, 0));
  ExpectNear(fx->transform()->forward(), eng::Vector3(1, 0, 0));
  // Thickness sets x and y at once, while z, the length, starts at 0 and grows.
  ExpectNear(fx->transform()->localScale(), eng::Vector3(0.5f, 0.5f, 0.f));
  // 6 units at 60 a second: 0.1 s, six frames, to a length of 3 meshes.
  Step(3);
  // Half of the six frames have passed, so 3 of the 6 units are covered; with a mesh 2 long that
  // is a scale of 1.5.
  EXPECT_NEAR(fx->transform()->localScale().z, 1.5f, 1e-3f);
  EXPECT_EQ(done, 0);
  Step(3);
  EXPECT_NEAR(fx->transform()->localScale().z, 3.f, 1e-4f);
  EXPECT_EQ(done, 1);

  // A new strike replaces a running one, whose completion never comes.
  int first = 0, second = 0;
  fx->Strike(eng::Vector3(0, 0, 0), eng::Vector3(0, 0, 60), [&] { ++first; });
  Step(2);
  fx->Strike(eng::Vector3(0, 0, 0), eng::Vector3(0, 0, 6), [&] { ++second; });
  Step(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Points closer than 0.001 keep the pose and end at length (about) 0 straight away.
  fx->transform()->SetPosition(eng::Vector3(5, 5, 5));
  const eng::Quaternion rot = fx->transform()->rotation();
  int tiny = 0;
  fx->Strike(eng::Vector3(1, 1, 1), eng::Vector3(1, 1, 1.0005f), [&] { ++tiny; });
  ExpectNear(fx->transform()->position(), eng::Vector3(5, 5, 5));
  EXPECT_NEAR(std::fabs(glm::dot(fx->transform()->rotation(), rot)), 1.f, 1e-5f);
  // Such a short strike still reports its end, and one frame is enough for it.
  Step();
  EXPECT_EQ(tiny, 1);
  EXPECT_NEAR(fx->transform()->localScale().z, 0.f, 1e-3f);
}

TEST_F(VisualEffectTest, StrikeWithoutSpeedOrMeshLengthStaysFinite) {
  VFX_ScaleEffect* fx = eng::GameObject::Create("Strike")->AddComponent<VFX_ScaleEffect>();
  // Both values would be divisors, for the time and for the length scale. The strike must instead
  // finish within a frame and use the distance of 4 directly as its scale.
  fx->speed = 0.f;
  fx->meshBaseLength = 0.f;
  int done = 0;
  fx->Strike(eng::Vector3(0, 0, 0), eng::Vector3(0, 0, 4), [&] { ++done; });
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(fx->transform()->localScale().z, 4.f);
}

TEST_F(VisualEffectTest, ParticleColourComesFromTheSourceMaterial) {
  eng::GameObject* go = eng::GameObject::Create("Tint");
  VFX_SyncParticleColor* fx = go->AddComponent<VFX_SyncParticleColor>();
  eng::ParticleSystem* a = QuietSystem(go->transform(), "a");
  eng::ParticleSystemRenderer* ra = a->gameObject()->AddComponent<eng::ParticleSystemRenderer>();
  eng::ParticleSystem* bare = QuietSystem(go->transform(), "noRenderer");
  // A missing entry and a system without a renderer are both passed over, so one renderer is
  // collected.
  fx->particles = {a, nullptr, bare};
  // The list was set after the component was added, so Awake has to run again to collect the
  // renderers.
  fx->Awake();
  ASSERT_EQ(fx->particleRenderers().size(), 1u);

  eng::SkinnedMeshRenderer* source = eng::GameObject::Create("Body")->AddComponent<eng::SkinnedMeshRenderer>();
  auto skin = eng::Material::Create("Dovaleth/Diffuse");
  skin->SetColor("_Color", eng::Color(0.2f, 0.4f, 0.6f, 1.f));
  source->SetSharedMaterial(skin);
  fx->SyncColorFrom(source);
  const int color = eng::ShaderProperty::PropertyToID("_Color");
  EXPECT_EQ(ra->propertyBlock().GetColor(color), eng::Color(0.2f, 0.4f, 0.6f, 1.f));

  // A source without the property leaves the tint as it was.
  fx->targetPropertyName = "_Tint";
  fx->SyncColorFrom(source);
  EXPECT_EQ(ra->propertyBlock().GetColor(color), eng::Color(0.2f, 0.4f, 0.6f, 1.f));
  // A direct colour replaces the whole block.
  fx->SyncColorDirectly(eng::Color(1, 0, 0, 1));
  const int tint = eng::ShaderProperty::PropertyToID("_Tint");
  EXPECT_EQ(ra->propertyBlock().GetColor(tint), eng::Color(1, 0, 0, 1));
  // The earlier _Color is gone, which shows that the block was replaced and not added to.
  EXPECT_FALSE(ra->propertyBlock().HasProperty(color));
}

TEST_F(VisualEffectTest, SceneEffectComponents) {
  // Particles restart when their object comes on and stop when it goes off.
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  eng::ParticleSystem* ps = QuietSystem(holder->transform(), "ps");
  ps->Play();
  Step(10);
  holder->SetActive(false);
  // Added while the holder is off, so the list is filled before switching on triggers the first
  // play.
  MonoParticle* mono = holder->AddComponent<MonoParticle>();
  mono->ParticleSystems = {ps, nullptr};
  holder->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // The clock had run for ten frames before, so 0 means a restart and not a resume.
  EXPECT_FLOAT_EQ(ps->time(), 0.f);
  holder->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());

  // A one-off object goes after the start-lifetime multiplier plus the duration.
  eng::GameObject* burst = eng::GameObject::Create("Burst");
  eng::ParticleSystem* bps = burst->AddComponent<eng::ParticleSystem>();
  bps->main.duration = 0.25f;
  bps->main.startLifetimeMultiplier = 0.25f;
  // A reference that can be asked whether its object still exists, since the raw pointer is no use
  // after the destruction.
  eng::Ref<eng::GameObject> burstRef(burst);
  burst->AddComponent<AutoDestroyPS>();
  // 0.25 s plus 0.25 s are 30 frames: the object is there after 28 and gone by 32.
  Step(28);
  EXPECT_TRUE(burstRef.IsAlive());
  Step(4);
  EXPECT_FALSE(burstRef.IsAlive());

  // Effects switched on by index, out-of-range and missing entries ignored.
  VFXManager* manager = eng::GameObject::Create("Manager")->AddComponent<VFXManager>();
  eng::GameObject* e0 = eng::GameObject::Create("e0");
  e0->SetActive(false);
  // Two entries, the second empty: index 1 hits the gap, -1 and 2 lie outside the list, and none
  // of them may switch e0 on.
  manager->vfxList = {e0, nullptr};
  manager->PlayVFXByIndex(-1);
  manager->PlayVFXByIndex(1);
  manager->PlayVFXByIndex(2);
  EXPECT_FALSE(e0->activeSelf());
  manager->PlayVFXByIndex(0);
  EXPECT_TRUE(e0->activeSelf());
}

TEST_F(VisualEffectTest, ShaderValueRunsEachSecondWhileTheSystemPlays) {
  eng::GameObject* go = eng::GameObject::Create("Dissolver");
  eng::MeshRenderer* r = go->AddComponent<eng::MeshRenderer>();
  r->SetSharedMaterial(eng::Material::Create("Dovaleth/Dissolve"));
  eng::ParticleSystem* ps = QuietSystem(go->transform(), "ps");
  ShaderControlField* ctl = go->AddComponent<ShaderControlField>();
  ctl->_shaderField.Value1 = 0.f;
  ctl->_shaderField.Value2 = 2.f;
  ctl->Particle = ps;
  Step();  // Start finds the renderer's material
  ASSERT_TRUE(ctl->_material);
  ps->Play();
  // Half a second is halfway from 0 to 2, so the value should be 1.
  Step(30);
  EXPECT_NEAR(ctl->_material->GetFloat("dissolve"), 1.f, 0.04f);
  // 61 frames since the play began. The clock has gone back to the start, so it shows less than
  // three frames, 0.05 s.
  Step(31);  // past one second: the value reached 2 and the clock starts again
  EXPECT_LT(ctl->elapsed(), 0.05f);
  // About a quarter of the new second, so about 0.5; the wide tolerance covers the frame or two
  // lost around the restart.
  Step(15);
  EXPECT_NEAR(ctl->_material->GetFloat("dissolve"), 0.5f, 0.1f);
  ps->Stop();
  // Checked with no step after Stop, so the clock is reset by the stop itself and not by the next
  // frame. The value on the material stays where it was.
  EXPECT_FLOAT_EQ(ctl->elapsed(), 0.f);
  const float frozen = ctl->_material->GetFloat("dissolve");
  Step(10);
  EXPECT_FLOAT_EQ(ctl->_material->GetFloat("dissolve"), frozen);
}

}  // namespace
