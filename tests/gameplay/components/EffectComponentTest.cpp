/*
 * Checks how EffectComponent drives its effect modules and when it reports completion. Most of the
 * evidence comes from a small journal module that writes each call it receives into a vector owned
 * by the fixture. Playing an effect builds a lookup over the entries, applies the modules of the
 * requested kind and runs the completion after a wait in game time. The remaining tests destroy
 * the component during such a wait, and load modules from JSON to see that copies do not share
 * them.
 */
#include "gameplay/components/EffectComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/AnimationComponent.h"
#include "gameplay/effects/HitScaleEffect.h"
#include "support/HeadlessWorld.h"

namespace {

// A global, because modules made by the template loader are constructed without access to the
// fixture. While it is null, calls are dropped.
std::vector<std::string>* gJournal = nullptr;

// A module that writes each call into the journal.
class JournalModule : public IHitEffect {
 public:
  std::string tag;
  // Listing the tag as a field lets a template set it and lets a copied module keep it.
  static void Fields(eng::FieldTable<JournalModule>& t) { ENG_FIELD_LIST(t, tag); }
  void Initialize(eng::Transform* owner) override { Log("init " + owner->gameObject()->name()); }
  void Dispose() override { Log("dispose"); }
  void Apply() override { Log("apply"); }
  void Cancel() override { Log("cancel"); }

 private:
  void Log(const std::string& what) {
    if (gJournal) gJournal->push_back(tag + " " + what);
  }
};

std::shared_ptr<IEffect> Module(const char* tag) {
  auto m = std::make_shared<JournalModule>();
  m->tag = tag;
  return m;
}

class EffectComponentTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameplayTypes::Register();
    // The registered name is what a template gives as "$kind", so this must come before any JSON
    // that uses it is read.
    RegisterEffectModule<JournalModule>("EffectComponentTestJournal");
    gJournal = &journal;
    eng::GameObject* t = eng::GameObject::Create("SparkTemplate");
    t->SetActive(false);
    spark = t->AddComponent<VisualEffect>();
    entity = eng::GameObject::Create("Unit");
    fx = entity->AddComponent<EffectComponent>();
  }
  void TearDown() override {
    // Cleared before the world goes down, so module calls made during teardown write nothing and
    // the pointer does not outlive the vector.
    gJournal = nullptr;
    HeadlessWorld::TearDown();
  }
  std::vector<std::string> journal;
  VisualEffect* spark = nullptr;
  eng::GameObject* entity = nullptr;
  EffectComponent* fx = nullptr;
};

TEST_F(EffectComponentTest, PlaysTheEntryThenCompletesAfterTheWait) {
  Effect hit;
  hit.Vfx = spark;
  // The null entry between the two modules must be skipped without stopping the ones after it.
  hit.effects = {Module("a"), nullptr, Module("b")};
  fx->effects.insert(EffectType::Hit, hit);
  Effect die;
  die.effects = {Module("d")};
  fx->effects.insert(EffectType::Die, die);

  int done = 0;
  fx->PlayEffect(EffectType::Hit, eng::Vector3(0, 1, 2), eng::kIdentityRotation, nullptr, 0.25f, [&] { ++done; });
  // The first play builds the lookup, initialising every module of every entry in order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a init Unit", "b init Unit", "d init Unit", "a apply", "b apply"}));
  EXPECT_EQ(Pools::PoolSystem::GetCount(spark), 1);
  // A wait of 0.25 s is 15 frames at 60 a second: after 14 the completion is still pending, and
  // after 16 it has run.
  Step(14);
  EXPECT_EQ(done, 0);
  Step(2);
  EXPECT_EQ(done, 1);

  // A kind without an entry plays nothing and still completes.
  journal.clear();
  fx->PlayEffect(EffectType::Jump, eng::Vector3(0), eng::kIdentityRotation, nullptr, 0.1f, [&] { ++done; });
  EXPECT_TRUE(journal.empty());
  Step(8);
  EXPECT_EQ(done, 2);

  // Cancel reaches the modules of every entry, even those of Die, which was never played. It also
  // drops the lookup, so the next Initialize sets the modules up again.
  fx->Cancel();
  EXPECT_EQ(journal, (std::vector<std::string>{"a cancel", "b cancel", "d cancel"}));
  EXPECT_FALSE(fx->HasLookup());
  journal.clear();
  fx->Initialize();
  fx->Initialize();  // once built, Initialize leaves it
  fx->Dispose();
  EXPECT_EQ(journal, (std::vector<std::string>{"a init Unit", "b init Unit", "d init Unit", "a dispose", "b dispose",
                                               "d dispose"}));
}

// The fault: the completion of a routine whose component is gone must not run.
TEST_F(EffectComponentTest, ACompletionWaitingOnADestroyedComponentIsSkipped) {
  AnimationComponent* anim = entity->AddComponent<AnimationComponent>();
  int effectDone = 0, animDone = 0;
  // Half a second is 30 frames. The entity is destroyed after 10, and the 40 that follow carry the
  // clock well past the moment the completions were due.
  fx->PlayEffect(EffectType::Die, eng::Vector3(0), eng::kIdentityRotation, nullptr, 0.5f, [&] { ++effectDone; });
  anim->PlayAnimation(AnimationType::Death, 0.5f, [&] { ++animDone; });
  Step(10);
  eng::Object::Destroy(entity);
  Step(40);
  EXPECT_EQ(effectDone, 0);
  EXPECT_EQ(animDone, 0);
}

TEST_F(EffectComponentTest, TemplateModulesAreTheirOwnInEveryCopy) {
  const char* json = R"({
    "name": "Crate", "active": false,
    "components": [{"type": "EffectComponent", "effects": {
      "Hit": {"Sfx": "None", "Vfx": null, "effects": [
        {"$kind": "HitScaleEffect", "punchStrength": 0.2},
        {"$kind": "EffectComponentTestJournal", "tag": "j"}]}}}]})";
  std::string error;
  auto tmpl = eng::Template::FromJson(eng::OrderedJson::parse(json), "crate", &error);
  ASSERT_TRUE(tmpl) << error;
  eng::GameObject* a = eng::Instantiate(*tmpl).Get();
  // Copying the live object must clone the modules behind the pointers. Copying only the pointers
  // would leave both crates with the same module.
  eng::GameObject* b = eng::Instantiate(a).Get();
  ASSERT_TRUE(a && b);
  const Effect& ea = a->GetComponent<EffectComponent>()->effects.at(EffectType::Hit);
  const Effect& eb = b->GetComponent<EffectComponent>()->effects.at(EffectType::Hit);
  ASSERT_EQ(ea.effects.size(), 2u);
  ASSERT_EQ(eb.effects.size(), 2u);
  auto* sa = dynamic_cast<HitScaleEffect*>(ea.effects[0].get());
  auto* sb = dynamic_cast<HitScaleEffect*>(eb.effects[0].get());
  ASSERT_TRUE(sa && sb);
  EXPECT_NE(sa, sb);
  EXPECT_FLOAT_EQ(sb->punchStrength, 0.2f);
  EXPECT_EQ(dynamic_cast<JournalModule*>(eb.effects[1].get())->tag, "j");

  // A module keeps its entity's own starting scale.
  a->transform()->SetLocalScale(eng::Vector3(2.f));
  // Only the first crate was scaled, and before its modules were initialised. The two crates
  // therefore start from different scales, which a shared module could not remember.
  a->GetComponent<EffectComponent>()->Initialize();
  b->GetComponent<EffectComponent>()->Initialize();
  a->SetActive(true);
  b->SetActive(true);
  a->GetComponent<EffectComponent>()->PlayEffect(EffectType::Hit, eng::Vector3(0), eng::kIdentityRotation, nullptr, 0.f, nullptr);
  b->GetComponent<EffectComponent>()->PlayEffect(EffectType::Hit, eng::Vector3(0), eng::kIdentityRotation, nullptr, 0.f, nullptr);
  // Thirty frames let both punches finish. Each crate must return to its own scale, 2 and 1, and
  // not to the other's or to a fixed 1.
  Step(30);
  EXPECT_EQ(a->transform()->localScale(), eng::Vector3(2.f));
  EXPECT_EQ(b->transform()->localScale(), eng::Vector3(1.f));

  std::string bad;
  auto unknown = eng::Template::FromJson(eng::OrderedJson::parse(R"({"name": "X", "components": [{"type": "EffectComponent",
      "effects": {"Hit": {"effects": [{"$kind": "NoSuchModule"}]}}}]})"), "unknown", &bad);
  // An unknown module kind refuses the whole template instead of leaving the module out, and the
  // error has to name the kind so the content can be corrected.
  EXPECT_FALSE(unknown);
  EXPECT_NE(bad.find("NoSuchModule"), std::string::npos) << bad;
}

}  // namespace
