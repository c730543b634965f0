/*
 * Checks four independent kits, most of them on plain values: predicate chains, abilities with
 * their effects, type tests and casts, and spreadsheet ranges. Only the ability test needs the
 * headless world, because caster and reactor are components on a game object. There a cast hands
 * effects to the reactor, which holds each one until it completes or the reactor dies. The effects
 * write to a log owned by the test, so the order of calls can be compared.
 */
#include <gtest/gtest.h>

#include "framework/kits/AbilityKit.h"
#include "framework/kits/GoogleSheetCollector.h"
#include "framework/kits/PredicateCombinators.h"
#include "framework/kits/TypeSelector.h"
#include "support/HeadlessWorld.h"

namespace {

namespace C = PELDA_RS::Scripts::DesignPatterns::Combinator;
struct Subject {
  int hp;
  int dist;
};
struct Ctx {
  int range;
};
// Counts its evaluations through a pointer, so the count reaches the test even from a copy held in
// a chain and from a const method.
struct Counted {
  int* calls;
  bool value;
  bool Evaluate(const Subject&, const Ctx&) const {
    ++*calls;
    return value;
  }
};
struct Alive {
  bool Evaluate(const Subject& s, const Ctx&) const { return s.hp > 0; }
};
struct InRange {
  // Compares squares, which avoids a root: with range 4, distance 3 passes (9 <= 16) and distance
  // 9 fails (81 > 16).
  bool Evaluate(const Subject& s, const Ctx& c) const { return s.dist * s.dist <= c.range * c.range; }
};

TEST(PredicateCombinatorsTest, ShortCircuitAndGroups) {
  using P = C::PredChain<Subject, Ctx>;
  const Subject s{5, 3};
  const Ctx c{4};
  // With no predicates, All is true and Any is false, the neutral values of AND and OR.
  EXPECT_TRUE(P::All().Build().Evaluate(s, c));
  EXPECT_FALSE(P::Any().Build().Evaluate(s, c));
  int calls = 0;
  // The first operand already decides the result, so the second must not run and the count stays
  // at one.
  EXPECT_FALSE(P::Start(Counted{&calls, false}).And(Counted{&calls, true}).Build().Evaluate(s, c));
  EXPECT_EQ(calls, 1);
  calls = 0;
  EXPECT_TRUE(P::Start(Counted{&calls, true}).Or(Counted{&calls, true}).Build().Evaluate(s, c));
  EXPECT_EQ(calls, 1);
  // p AND NOT (x AND y)
  auto grouped = P::Start(Alive{}).AndGroup([](auto g) { return g.And(InRange{}).And(Alive{}).Not(); }).Build();
  // The subject is alive and in range, so the inner AND is true and its negation fails the chain.
  // At distance 9 the inner AND is false and the chain passes, unless hp is 0.
  EXPECT_FALSE(grouped.Evaluate(s, c));
  EXPECT_TRUE(grouped.Evaluate(Subject{5, 9}, c));
  EXPECT_FALSE(grouped.Evaluate(Subject{0, 9}, c));
  EXPECT_TRUE(P::All(Alive{}, InRange{}, Alive{}).Build().Evaluate(s, c));
  // CreatePred builds the predicate from its constructor arguments. It yields false, so InRange
  // decides.
  EXPECT_TRUE(P::Any(P::CreatePred<Counted>(&calls, false), InRange{}).Build().Evaluate(s, c));
  // Left nesting: Start(x).And(y).Or(z) is (x AND y) OR z.
  EXPECT_TRUE(P::Start(Alive{}).And(InRange{}).Or(Counted{&calls, false}).Build().Evaluate(Subject{1, 1}, c));
}

namespace A = DesignPatterns::Ability;

// Stays active after Apply, because completion is raised only when the test calls Finish. The log
// pointer has to be set before the effect is applied or cancelled.
class SlowEffect : public A::IEffect {
 public:
  std::vector<std::string>* log;
  std::string name;
  void Apply(A::IEffectData*) override { log->push_back("apply " + name); }
  void Cancel() override { log->push_back("cancel " + name); }
  void Finish() { OnCompleted.Invoke(this); }
};

using AbilityKitTest = testing_support::HeadlessWorld;

TEST_F(AbilityKitTest, CastAppliesTheFirstMatchingEntryAndDieCancelsLastFirst) {
  eng::GameObject* go = eng::GameObject::Create("Unit");
  A::AbilityCaster* caster = go->AddComponent<A::AbilityCaster>();
  A::AbilityReactor* reactor = go->AddComponent<A::AbilityReactor>();
  std::vector<std::string> log;
  auto e1 = std::make_shared<SlowEffect>();
  e1->log = &log;
  e1->name = "one";
  auto e2 = std::make_shared<SlowEffect>();
  e2->log = &log;
  e2->name = "two";
  auto e3 = std::make_shared<SlowEffect>();
  e3->log = &log;
  e3->name = "never";
  A::AbilityCast attack;
  attack.Type = A::AbilityType::Attack;
  attack.effects = {e1, std::make_shared<A::EmptyEffect>(), e2};
  A::AbilityCast shadow;
  shadow.Type = A::AbilityType::Attack;
  shadow.effects = {e3};
  // Both entries are of type Attack. Only the first match is cast, so the effect named never must
  // not show up in the log.
  caster->hotbar = {attack, shadow};
  A::EmptyEffectData data;
  // No entry matches Heal, and the next cast has no target; both must do nothing.
  caster->Cast(A::AbilityType::Heal, reactor, &data);
  caster->Cast(A::AbilityType::Attack, nullptr, &data);
  EXPECT_TRUE(log.empty());
  caster->Cast(A::AbilityType::Attack, reactor, &data);
  EXPECT_EQ(log, (std::vector<std::string>{"apply one", "apply two"}));
  EXPECT_EQ(reactor->ActiveEffects().size(), 2u);  // the empty effect completed during Apply
  // Completion removes the effect from the reactor, leaving only two from the first cast.
  e1->Finish();
  EXPECT_EQ(reactor->ActiveEffects().size(), 1u);
  caster->Cast(A::AbilityType::Attack, reactor, &data);
  reactor->Die();
  // Active now: two (first cast), one and two (second cast); cancelled last first.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"cancel two", "cancel one", "cancel two"}));
  EXPECT_TRUE(reactor->ActiveEffects().empty());
  EXPECT_EQ(A::AbilityUtilities::GetReaction(A::AbilityType::Attack, true), A::ReactionType::Die);
  EXPECT_EQ(A::AbilityUtilities::GetReaction(A::AbilityType::Attack, false), A::ReactionType::Hit);
  EXPECT_EQ(A::AbilityUtilities::GetReaction(A::AbilityType::Jump, true), A::ReactionType::None);
}

// The virtual destructor makes the hierarchy polymorphic, which run-time type checks through a
// Base pointer need.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(TypeSelectorTest, CastsAndTests) {
  Derived d;
  Other o;
  Base* bd = &d;
  Base* bo = &o;
  Base* none = nullptr;
  EXPECT_EQ(TypeSelectorExtensions::As<Derived>(bd), &d);
  EXPECT_EQ(TypeSelectorExtensions::As<Derived>(bo), nullptr);
  // Null passes through as null; only an object of the wrong type throws.
  EXPECT_EQ(TypeSelectorExtensions::ForceCast<Derived>(none), nullptr);
  try {
    TypeSelectorExtensions::ForceCast<Derived>(bo);
    // Reached only if the cast did not throw.
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Cannot cast Other to Derived");
  }
  // Null fits types that can stand for no value, here optional and string, but not a plain int.
  EXPECT_FALSE(TypeSelectorExtensions::IsAssignableTo<int>(none));
  EXPECT_TRUE(TypeSelectorExtensions::IsAssignableTo<std::optional<int>>(none));
  EXPECT_TRUE(TypeSelectorExtensions::IsAssignableTo<std::string>(none));
  EXPECT_TRUE(TypeSelectorExtensions::IsAssignableTo<Base>(bd));
  // The type matches, but without a callback the fallback 7 is returned.
  EXPECT_EQ((TypeSelectorExtensions::IfIs<Derived, int>(bd, nullptr, 7)), 7);
  EXPECT_EQ((TypeSelectorExtensions::IfIs<Derived, int>(bd, [](Derived*) { return 1; }, 7)), 1);
  EXPECT_EQ(TypeSelectorExtensions::GetTypeName(none), "null");
  EXPECT_EQ(TypeSelectorExtensions::GetTypeName(bd), "Derived");
  std::vector<Base*> list{bo, bd, nullptr};
  // The null element is skipped, not counted and not an error.
  EXPECT_EQ(TypeSelectorExtensions::OfTypeSelector<Derived>(&list).size(), 1u);
  EXPECT_EQ(TypeSelectorExtensions::FirstOfType<Other>(&list), &o);
  // A null list counts as empty. The cast is there to give the null a list type.
  EXPECT_FALSE(TypeSelectorExtensions::ContainsType<Derived>(static_cast<std::vector<Base*>*>(nullptr)));
}

TEST(GoogleSheetCollectorTest, RangesAndOfflineAnswers) {
  using G = TilmoHelper::GoogleSheetCollector;
  // The start is used as given, column 1 and row 1 being A1, while the end gains one in both
  // parts: column 2 becomes C and row 9 becomes 10.
  EXPECT_EQ(G::ToSheetRange(1, 1, 2, 9), "A1:C10");
  EXPECT_EQ(G::ToSheetRange(0, 0, 0, 0), "0:A1");
  // Letters count from 1 without a zero digit: 27 is 26 + 1, so AA, and 703 is 676 + 26 + 1, so
  // AAA. Zero and negative numbers give no letters.
  const std::pair<int, const char*> letters[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {703, "AAA"}, {0, ""}, {-3, ""}};
  for (auto [n, s] : letters) EXPECT_EQ(G::ColumnLetters(n), s) << n;
  EXPECT_EQ(G::JoinRange("Heroes", "A1:B2"), "Heroes!A1:B2");
  EXPECT_EQ(G::JoinRange("Heroes", "  "), "Heroes");
  G sheets("doc");
  auto read = sheets.ReadStringAsync("Heroes", "A1:B2");
  // Offline calls finish at once and do not fail as tasks. The result carries the answer: no rows
  // for a read, false for a write.
  ASSERT_TRUE(read.IsSucceeded());
  EXPECT_TRUE(read.GetResult().empty());
  auto write = sheets.WriteStringAsync("Heroes", "A1", {{"x"}});
  ASSERT_TRUE(write.IsSucceeded());
  EXPECT_FALSE(write.GetResult());
}

}  // namespace
