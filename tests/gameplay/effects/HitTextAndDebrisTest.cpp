/*
 * Drives the flying hit numbers and the block bursts through the real pool. Each fixture registers
 * the component types, creates a PoolManager and a switched-off template, then triggers the effect
 * and finds the live copies by walking the world's objects and leaving out the template. The
 * registration has to come before the first spawn, since the copies are clones. Two tests without
 * a fixture check the text format and the spawn positions through static functions.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/TextMesh3D.h"
#include "framework/core/PoolManager.h"
#include "framework/core/ReturnToMyPool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/HitTextStyle.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/effects/HitTextFlyEffect.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

namespace {

using testing_support::ExpectNear;

// An attacker as the hit text reads it.
class FakeAttacker : public IAttacker {
 public:
  std::int32_t damage = 25, fatal = 1;
  // The text style is always returned, but this switch tells the effect whether to use it.
  bool style = false;
  ::HitTextStyle textStyle;
  ComponentEvent<IHitable*>& OnAttackComplete() override { return complete_; }
  ::EntityType EntityType() const override { return EntityType::Character; }
  eng::Vector2 Size() const override { return {0.f, 0.f}; }
  std::int32_t Damage() const override { return damage; }
  std::int32_t Fatal() const override { return fatal; }
  std::uint32_t TargetMask() const override { return 0; }
  void OnAttackSucceed(IHitable*) override {}
  bool EnableStyle() const override { return style; }
  const ::HitTextStyle* HitTextStyle() const override { return &textStyle; }
  void Setup(std::int32_t d) override { damage = d; }
  void Initialize() override {}
  void Dispose() override {}

 private:
  ComponentEvent<IHitable*> complete_;
};

// Pooled copies are clones: the drawn parts must be registered to come along.
void RegisterDrawnParts() {
  GameplayTypes::Register();
  eng::RegisterComponent<eng::TextMesh3D>("HitTextTestTextMesh3D");
  eng::RegisterComponent<eng::SpriteRenderer>("HitTextTestSpriteRenderer");
  eng::RegisterComponent<eng::MeshRenderer>("HitTextTestMeshRenderer");
}

class HitTextTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    RegisterDrawnParts();
    eng::GameObject::Create("Pools")->AddComponent<PoolManager>();
    eng::GameObject* t = eng::GameObject::Create("PopupTemplate");
    // Switched off before its parts are added, so the template itself never shows up among the
    // active popups.
    t->SetActive(false);
    eng::TextMesh3D* text = t->AddComponent<eng::TextMesh3D>();
    popup = t->AddComponent<DamagePopup3D>();
    popup->text3D = text;
    popup->iconSprite = eng::GameObject::Create("Icon", t->transform())->AddComponent<eng::SpriteRenderer>();
    // Called by hand once the text and the icon are in place, as the template stays inactive.
    popup->Awake();
    owner = eng::GameObject::Create("Barrel")->AddComponent<HitTextFlyEffect>();
    owner->popupPrefab = popup;
    // No random sideways spread by default; the test that measures the drift sets its own range.
    owner->horizontalRange = 0.f;
    owner->transform()->SetPosition(eng::Vector3(3, 0, 10));
  }
  // The active popups under the pool, by their text.
  std::vector<DamagePopup3D*> Flying() {
    std::vector<DamagePopup3D*> out;
    eng::World::Current().ForEachObject(
        [&](eng::GameObject* go) {
          if (auto* p = go->GetComponent<DamagePopup3D>(); p && p != popup) out.push_back(p);
          return true;
        },
        false);
    return out;
  }
  DamagePopup3D* popup = nullptr;
  HitTextFlyEffect* owner = nullptr;
};

TEST(HitTextFormatTest, MultipliedHitsShowTheirFactor) {
  struct Case {
    int damage, fatal;
    const char* text;
  };
  // The factor shows from 2 upwards; 0 and 1 both give the bare number. Zero damage is still
  // printed, as "0(x2)".
  for (const Case& c : {Case{25, 3, "25(x3)"}, Case{25, 1, "25"}, Case{25, 0, "25"}, Case{0, 2, "0(x2)"},
                        Case{1200, 10, "1200(x10)"}})
    EXPECT_EQ(HitTextFlyEffect::HitText(c.damage, c.fatal), c.text);
}

TEST_F(HitTextTest, ANumberRisesDriftsFallsAndFades) {
  owner->horizontalRange = 1.f;
  eng::Random::InitState(11);
  FakeAttacker hit;
  hit.fatal = 3;
  owner->OnTakeDamaged(&hit);
  std::vector<DamagePopup3D*> flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  DamagePopup3D* p = flying[0];
  EXPECT_EQ(p->text3D->text(), "25(x3)");
  const eng::Vector3 start = p->transform()->position();
  // The popup starts 2 above the owner, which stands at y = 0, and within horizontalRange to
  // either side of its x of 3.
  EXPECT_FLOAT_EQ(start.y, 2.f);
  EXPECT_FLOAT_EQ(start.z, 10.f);
  EXPECT_LE(std::fabs(start.x - 3.f), 1.f);
  EXPECT_FALSE(p->iconSprite->gameObject()->activeSelf());

  // From 2 the rise of 1.5 ends at 3.5, with the text still opaque.
  Step(15);  // the rise of 0.25 s is over: 1.5 up
  EXPECT_NEAR(p->transform()->position().y, 3.5f, 0.05f);
  EXPECT_NEAR(p->text3D->color().a, 1.f, 0.02f);
  Step(15);  // half-way down the fall: fading
  EXPECT_LT(p->transform()->position().y, 3.5f);
  EXPECT_LT(p->text3D->color().a, 1.f);
  EXPECT_GT(p->text3D->color().a, 0.f);
  // 46 frames in all, about 0.77 s. The flight is over and the popup is back in its pool, but the
  // object still exists, so its last position can be read: 1, which is 2.5 below the peak.
  Step(16);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_NEAR(p->transform()->position().y, 1.f, 0.05f);
  // It drifted sideways by its offset a second time over the whole flight.
  EXPECT_NEAR(p->transform()->position().x - 3.f, 2.f * (start.x - 3.f), 0.02f);
}

TEST_F(HitTextTest, AStyledHitTakesItsColourSizeAndIconAndTheNextOneGoesBackToTheDefault) {
  FakeAttacker styled;
  styled.style = true;
  styled.textStyle.TextColor = eng::Color(1, 0, 0, 1);
  styled.textStyle.FontSize = 9.f;
  styled.textStyle.IconScale = 0.5f;
  owner->OnTakeDamaged(&styled);
  DamagePopup3D* p = Flying().at(0);
  EXPECT_EQ(p->text3D->color(), eng::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(p->text3D->fontSize(), 9.f);
  EXPECT_FALSE(p->iconSprite->gameObject()->activeSelf()) << "a style without an icon hides it";
  // One second lets the first popup finish and return, so the next hit gets the same object with
  // the red colour and size 9 still on it unless they are reset.
  Step(60);
  FakeAttacker plain;
  owner->OnTakeDamaged(&plain);
  DamagePopup3D* q = Flying().at(0);
  EXPECT_EQ(q, p) << "the popup came back from its pool";
  EXPECT_EQ(q->text3D->color(), q->defaultColor());
  EXPECT_FLOAT_EQ(q->text3D->fontSize(), q->defaultFontSize());
  // If the default size were 9 too, the reset above would prove nothing.
  EXPECT_NE(q->defaultFontSize(), 9.f);
}

TEST_F(HitTextTest, ControllersAreSharedAndMadeOnlyWhenAllAreBusy) {
  FakeAttacker hit;
  // The controllers are shared by all instances and outlive a single test, so the counts are
  // compared with what was there at the start. With 3 idle, five hits are made: three reuse a
  // controller and two need a new one.
  const std::size_t madeBefore = HitTextFlyEffect::ControllersMade();
  const std::size_t idleBefore = HitTextFlyEffect::IdleControllers();
  // Use up whatever earlier tests left idle, then two more at once.
  for (std::size_t i = 0; i < idleBefore + 2; ++i) owner->OnTakeDamaged(&hit);
  EXPECT_EQ(HitTextFlyEffect::ControllersMade(), madeBefore + 2);
  EXPECT_EQ(HitTextFlyEffect::IdleControllers(), 0u);
  // 50 frames, about 0.83 s, are longer than a flight, so every controller is idle again, the two
  // new ones included.
  Step(50);
  EXPECT_EQ(HitTextFlyEffect::IdleControllers(), idleBefore + 2);
  HitTextFlyEffect* second = eng::GameObject::Create("Crate")->AddComponent<HitTextFlyEffect>();
  second->popupPrefab = popup;
  second->OnTakeDamaged(&hit);
  EXPECT_EQ(HitTextFlyEffect::ControllersMade(), madeBefore + 2) << "another instance reuses an idle one";

  // A popup destroyed in flight still gives its controller back.
  Step(50);
  // Counted once everything has landed, so the popup destroyed next is the one controller that
  // could go missing.
  const std::size_t idle = HitTextFlyEffect::IdleControllers();
  owner->OnTakeDamaged(&hit);
  // The popup vanishes without its normal end; the controller has to notice the missing object on
  // a later frame and free itself.
  eng::Object::DestroyImmediate(Flying().at(0)->gameObject());
  Step(2);
  EXPECT_EQ(HitTextFlyEffect::IdleControllers(), idle);
}

class DebrisControllerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    RegisterDrawnParts();
    eng::GameObject::Create("Pools")->AddComponent<PoolManager>();
    eng::GameObject* t = eng::GameObject::Create("BlockTemplate");
    // The template is off while it is put together, and Blocks() also leaves it out by its
    // address.
    t->SetActive(false);
    block = t->AddComponent<DebrisBlock>();
    block->meshRenderer = t->AddComponent<eng::MeshRenderer>();
    eng::GameObject* target = eng::GameObject::Create("Spike");
    target->transform()->SetPosition(eng::Vector3(1, 0, 20));
    hit = target->AddComponent<HitComponent>();
    // The controller shares its object with the hit component, whose shape and size decide where
    // the blocks appear.
    controller = target->AddComponent<BlockDebrisController>();
    controller->hitComponent = hit;
    controller->debrisPrefab = block;
  }
  std::vector<DebrisBlock*> Blocks() {
    std::vector<DebrisBlock*> out;
    eng::World::Current().ForEachObject(
        [&](eng::GameObject* go) {
          if (auto* b = go->GetComponent<DebrisBlock>(); b && b != block) out.push_back(b);
          return true;
        },
        false);
    return out;
  }
  DebrisBlock* block = nullptr;
  HitComponent* hit = nullptr;
  BlockDebrisController* controller = nullptr;
};

TEST(DebrisPositionTest, BlocksAppearInsideTheShape) {
  eng::Random::InitState(21);
  // Three different sizes, so that mixed-up axes would break a bound: the box reaches 2 either way
  // in x and 3 in z. In height the shapes stand on the centre point and do not surround it, from 0
  // to 2 here.
  const eng::Vector3 c(1, 0, 20), s(2, 1, 3);
  for (int i = 0; i < 2000; ++i) {
    const eng::Vector3 sphere = BlockDebrisController::DebrisPosition(ShapeType::Sphere, s, c);
    ASSERT_LE(glm::length(sphere - (c + eng::Vector3(0, 1, 0))), 1.f + 1e-4f);
    const eng::Vector3 box = BlockDebrisController::DebrisPosition(ShapeType::Box, s, c) - c;
    ASSERT_LE(std::fabs(box.x), 2.f);
    ASSERT_GE(box.y, 0.f);
    ASSERT_LE(box.y, 2.f);
    ASSERT_LE(std::fabs(box.z), 3.f);
    const eng::Vector3 cyl = BlockDebrisController::DebrisPosition(ShapeType::Cylinder, s, c) - c;
    ASSERT_LE(std::hypot(cyl.x, cyl.z), 2.f + 1e-4f);
    ASSERT_GE(cyl.y, 0.f);
    ASSERT_LE(cyl.y, 2.f);
  }
  // A value that is no known shape falls back to the centre itself, without any random offset.
  EXPECT_EQ(BlockDebrisController::DebrisPosition(static_cast<ShapeType>(7), s, c), c);
}

TEST_F(DebrisControllerTest, ABurstOfColouredBlocksThrownOutAndUp) {
  // Equal bounds fix the number of blocks at ten.
  controller->minBlocks = controller->maxBlocks = 10;
  controller->BaseColor = eng::Color(0.9f, 0.2f, 0.1f, 1.f);
  hit->shapeType = ShapeType::Box;
  hit->colliderSize = eng::Vector3(1, 1, 1);
  controller->TriggerDebrisEffect();
  std::vector<DebrisBlock*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 10u);
  const int color = eng::ShaderProperty::PropertyToID("_Color");
  for (DebrisBlock* b : blocks) {
    EXPECT_EQ(b->meshRenderer->propertyBlock().GetColor(color), controller->BaseColor);
    const float scale = b->transform()->localScale().x;
    EXPECT_GE(scale, 0.1f);
    EXPECT_LE(scale, 0.3f);
    // The push follows the line from the target's position to the block's start. A block starting
    // straight to the right gets (5, 0, 0) plus the lift, so (5, 3, 0).
    const eng::Vector3 out = b->startPosition - eng::Vector3(1, 0, 20);
    // Outwards from the centre at the explosion force, plus the upward push.
    const eng::Vector3 expected = glm::normalize(out) * 5.f + eng::Vector3(0, 3, 0);
    ExpectNear(b->initialVelocity, expected, 1e-3f);
    EXPECT_FLOAT_EQ(b->lifetime, 2.f);
  }
  // 125 frames are 2.08 s, just over the 2 s lifetime.
  Step(125);  // past the lifetime: every block is back in the pool
  EXPECT_TRUE(Blocks().empty());
  controller->minBlocks = 3;
  controller->maxBlocks = 5;
  // Forty bursts make it practically certain that each possible count turns up, and show that the
  // upper bound 5 is included.
  std::set<std::size_t> counts;
  for (int i = 0; i < 40; ++i) {
    controller->TriggerDebrisEffect();
    counts.insert(Blocks().size());
    // Clears the burst at once, so the next count holds the new blocks alone.
    for (DebrisBlock* b : Blocks()) b->gameObject()->SetActive(false);
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5}));

  // Without a hit component there is no shape to fill, so the trigger must do nothing.
  controller->hitComponent = nullptr;
  controller->TriggerDebrisEffect();
  EXPECT_TRUE(Blocks().empty());
}

}  // namespace
