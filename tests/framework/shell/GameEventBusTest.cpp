/*
 * Exercises the process-wide event bus: slots that call a list of handlers, queries that return
 * one provider's answer, and a keyed hub. Handlers write to a log, and each test compares that log
 * with the exact sequence it expects, so order, repeats and omissions all count. The static bus
 * members outlive a test, which is why the fixture empties them before and after it. Later tests
 * use local buses instead, to change a handler list while it is being raised.
 */
#include "framework/shell/GameEventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "data/config/GameplayMode.h"
#include "support/HeadlessWorld.h"

namespace {

// Hearers are built by AddComponent and hold no pointer to the fixture, so they reach its log
// through this global. It is null outside a test, and the handlers check for that before writing.
std::vector<std::string>* gLog = nullptr;

class Hearer : public eng::Component {
 public:
  std::string tag;
  int calls = 0;
  void OnCash() {
    ++calls;
    if (gLog) gLog->push_back(tag);
  }
  // Logs tag, numeric mode and a sign for the flag: tag "a" with a mode of value 3 and false gives
  // "a:3-".
  void OnMode(GameplayMode m, bool started) {
    if (gLog) gLog->push_back(tag + ":" + std::to_string(static_cast<int>(m)) + (started ? "+" : "-"));
  }
  eng::Vector3 Position() { return {1.f, 2.f, 3.f}; }
  // The category is ignored and the tag is returned, so the answer shows which provider was asked.
  std::string Price(IAPCategory) { return "$" + tag; }
};

class GameEventBusTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    // The world must exist before Make can create objects in it, and the base TearDown runs last
    // for the same reason.
    HeadlessWorld::SetUp();
    gLog = &log_;
    ClearMembers();
  }
  void TearDown() override {
    gLog = nullptr;
    ClearMembers();  // leave nothing behind that points into this test
    HeadlessWorld::TearDown();
  }
  // The bus is process-wide: each test starts from empty members.
  static void ClearMembers() {
    GameEventBus::OnCashChange.Set(nullptr);
    GameEventBus::OnGemChange.Set(nullptr);
    GameEventBus::OnChangeSound.Set(nullptr);
    GameEventBus::GetCapacityBarPosition.Set(nullptr);
    GameEventBus::GetProductPriceByProductCategory.Set(nullptr);
    GameEventBus::GetBPKeyPosition.Set(nullptr);
    GameEventBus::OnLanguageChanged.Clear();
  }
  Hearer* Make(const std::string& tag) {
    Hearer* h = eng::GameObject::Create(tag)->AddComponent<Hearer>();
    h->tag = tag;
    return h;
  }
  std::vector<std::string> log_;
};

TEST_F(GameEventBusTest, RaisingWithoutHearersDoesNothing) {
  // A slot converts to false when it has no live handler.
  EXPECT_FALSE(GameEventBus::OnCashChange);
  EXPECT_NO_THROW(GameEventBus::OnCashChange.Invoke());
  EXPECT_NO_THROW(GameEventBus::OnTriggerFlyAnim.Invoke(nullptr, nullptr, nullptr, nullptr, 3));
}

TEST_F(GameEventBusTest, HandlersRunInOrderAddedAndRemoveTakesTheLastMatch) {
  Hearer* a = Make("a");
  Hearer* b = Make("b");
  GameEventBus::OnCashChange.Add(a, &Hearer::OnCash);
  GameEventBus::OnCashChange.Add(b, &Hearer::OnCash);
  // The same owner and method may be added twice. Both entries are kept, so "a" is logged twice by
  // one raise.
  GameEventBus::OnCashChange.Add(a, &Hearer::OnCash);
  GameEventBus::OnCashChange.Invoke();
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "a"}));
  log_.clear();
  GameEventBus::OnCashChange.Remove(a, &Hearer::OnCash);  // the last "a" goes
  GameEventBus::OnCashChange.Remove(b, &Hearer::OnCash);
  GameEventBus::OnCashChange.Remove(b, &Hearer::OnCash);  // not there: no change
  GameEventBus::OnCashChange.Invoke();
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
  // One Remove takes away one entry, so the second "a" needs its own call before the slot reads as
  // empty.
  GameEventBus::OnCashChange.Remove(a, &Hearer::OnCash);
  EXPECT_FALSE(GameEventBus::OnCashChange);
}

TEST_F(GameEventBusTest, GameplayStateIsNeverEmptyAndHearersRunAfterTheDefault) {
  EXPECT_TRUE(GameEventBus::OnChangeGameplayState);
  EXPECT_NO_THROW(GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, true));
  Hearer* a = Make("a");
  Hearer* b = Make("b");
  GameEventBus::OnChangeGameplayState.Add(a, &Hearer::OnMode);
  GameEventBus::OnChangeGameplayState.Add(b, &Hearer::OnMode);
  // Three is the built-in default plus a and b. The default writes nothing to the log, so the next
  // check sees only the two hearers.
  EXPECT_EQ(GameEventBus::OnChangeGameplayState.LiveCount(), 3u);
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::TowerAttack, false);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:3-", "b:3-"}));
  // Needed as cleanup too: ClearMembers does not touch this member, and the count must return to
  // the default alone.
  GameEventBus::OnChangeGameplayState.Remove(a, &Hearer::OnMode);
  GameEventBus::OnChangeGameplayState.Remove(b, &Hearer::OnMode);
  EXPECT_EQ(GameEventBus::OnChangeGameplayState.LiveCount(), 1u);
}

// A destroyed object's handler is never called, whether it removed it or not: calling it
// would run code on freed memory.
TEST_F(GameEventBusTest, DestroyedOwnersAreNotCalled) {
  Hearer* removed = Make("removed");
  Hearer* forgot = Make("forgot");
  Hearer* alive = Make("alive");
  GameEventBus::OnCashChange.Add(removed, &Hearer::OnCash);
  GameEventBus::OnCashChange.Add(forgot, &Hearer::OnCash);
  GameEventBus::OnCashChange.Add(alive, &Hearer::OnCash);
  GameEventBus::OnCashChange.Remove(removed, &Hearer::OnCash);
  eng::Object::DestroyImmediate(removed->gameObject());
  // This owner dies with its handler still registered. The bus has to notice that by itself, as
  // nothing calls Remove for it.
  eng::Object::DestroyImmediate(forgot->gameObject());
  GameEventBus::OnCashChange.Invoke();
  EXPECT_EQ(log_, (std::vector<std::string>{"alive"}));
  EXPECT_EQ(GameEventBus::OnCashChange.LiveCount(), 1u);
  // A handler needs an owner or says it has none: a missing owner adds nothing.
  const eng::Object* none = nullptr;
  // The typed null pointer selects the overload that takes an owner. A result of 0 means that no
  // handler was registered.
  EXPECT_EQ(GameEventBus::OnCashChange.Add(none, [&] { log_.push_back("ownerless"); }), 0u);
  // A refused Set must not clear the slot either: "alive" is still counted on the next line.
  EXPECT_EQ(GameEventBus::OnCashChange.Set(none, [&] { log_.push_back("ownerless"); }), 0u);
  EXPECT_EQ(GameEventBus::OnCashChange.LiveCount(), 1u);
}

TEST_F(GameEventBusTest, AnOwnerThatAssignsWinsUntilReplacedOrDestroyed) {
  Hearer* first = Make("first");
  Hearer* second = Make("second");
  GameEventBus::OnCashChange.Add(first, &Hearer::OnCash);
  GameEventBus::OnCashChange.Set(second, &Hearer::OnCash);  // replaces, does not add
  GameEventBus::OnCashChange.Invoke();
  EXPECT_EQ(log_, (std::vector<std::string>{"second"}));
  // An assigned handler without an owner stays after its assigner is gone.
  float heard = -1;
  // The lambda refers to a local of this test, so it must not be raised after the test body ends.
  // TearDown empties the slot without raising it.
  GameEventBus::OnChangeSound.Set(kUnowned, [&](float v) { heard = v; });
  GameEventBus::OnChangeSound.Invoke(0.5f);
  EXPECT_FLOAT_EQ(heard, 0.5f);
  // One bound to an object falls silent with the object.
  eng::Object::DestroyImmediate(second->gameObject());
  log_.clear();
  GameEventBus::OnCashChange.Invoke();
  // Set discarded "first" for good: that object is still alive, yet its handler does not come back
  // when "second" dies.
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(GameEventBus::OnCashChange);
}

TEST_F(GameEventBusTest, QueriesAnswerFromTheLastLiveProviderOrEmpty) {
  // With no provider, Ask returns an empty value of its return type: a null pointer, a zero vector
  // or an empty string.
  EXPECT_EQ(GameEventBus::GetBPKeyPosition.Ask(), nullptr);
  EXPECT_EQ(GameEventBus::GetCapacityBarPosition.Ask(), eng::Vector3(0.f));
  EXPECT_EQ(GameEventBus::GetProductPriceByProductCategory.Ask(static_cast<IAPCategory>(201)), "");

  Hearer* older = Make("older");
  Hearer* newer = Make("newer");
  GameEventBus::GetProductPriceByProductCategory.Add(older, &Hearer::Price);
  GameEventBus::GetProductPriceByProductCategory.Add(newer, &Hearer::Price);
  // Both providers are alive and the one added last answers. Once it is destroyed the query falls
  // back to the one before it, then to the empty string.
  EXPECT_EQ(GameEventBus::GetProductPriceByProductCategory.Ask(static_cast<IAPCategory>(201)), "$newer");
  eng::Object::DestroyImmediate(newer->gameObject());
  EXPECT_EQ(GameEventBus::GetProductPriceByProductCategory.Ask(static_cast<IAPCategory>(201)), "$older");
  eng::Object::DestroyImmediate(older->gameObject());
  EXPECT_EQ(GameEventBus::GetProductPriceByProductCategory.Ask(static_cast<IAPCategory>(201)), "");

  Hearer* bar = Make("bar");
  GameEventBus::GetCapacityBarPosition.Set(bar, &Hearer::Position);
  EXPECT_EQ(GameEventBus::GetCapacityBarPosition.Ask(), eng::Vector3(1.f, 2.f, 3.f));
  eng::Object::DestroyImmediate(bar->gameObject());
  EXPECT_EQ(GameEventBus::GetCapacityBarPosition.Ask(), eng::Vector3(0.f));  // its only provider was dropped
}

TEST_F(GameEventBusTest, PlainEventsLetFailuresThroughWhileKeyedHubsGuard) {
  GameEventBus::OnGemChange.Add(kUnowned, [&] { log_.push_back("before"); });
  GameEventBus::OnGemChange.Add(kUnowned, [&] { throw std::runtime_error("handler failed"); });
  GameEventBus::OnGemChange.Add(kUnowned, [&] { log_.push_back("after"); });
  // The exception leaves Invoke and ends the raise, so "before" is logged and "after" is never
  // reached.
  EXPECT_THROW(GameEventBus::OnGemChange.Invoke(), std::runtime_error);
  EXPECT_EQ(log_, (std::vector<std::string>{"before"}));
  GameEventBus::OnGemChange.Set(nullptr);

  log_.clear();
  GameEventBus::OnLanguageChanged.Register(kUnowned, [&](std::string) { throw std::runtime_error("guarded"); });
  GameEventBus::OnLanguageChanged.Register(kUnowned, [&](std::string lang) { log_.push_back(lang); });
  // The hub keeps the exception inside: Invoke does not throw, and the other handler still
  // receives "vi".
  EXPECT_NO_THROW(GameEventBus::OnLanguageChanged.Invoke("vi"));
  EXPECT_EQ(log_, (std::vector<std::string>{"vi"}));
}

TEST_F(GameEventBusTest, ARaiseKeepsItsListButSkipsOwnersDestroyedDuringIt) {
  Hearer* victim = Make("victim");
  eng::Ref<Hearer> victimRef(victim);
  GameEventBus::OnCashChange.Add(kUnowned, [&] {
    log_.push_back("first");
    // The inner lambda outlives this call, but it uses only log_, reached through the fixture
    // pointer, and no local of the outer handler.
    GameEventBus::OnCashChange.Add(kUnowned, [&] { log_.push_back("added during"); });
  });
  GameEventBus::OnCashChange.Add(kUnowned, [&] {
    log_.push_back("destroyer");
    // The second raise runs this handler again when the victim is already gone. The Ref then gives
    // null, which prevents a second destroy through a stale pointer.
    if (Hearer* v = victimRef.Get()) eng::Object::DestroyImmediate(v->gameObject());
  });
  GameEventBus::OnCashChange.Add(victim, &Hearer::OnCash);
  GameEventBus::OnCashChange.Invoke();
  // The victim was in the list when the raise began, but its owner is checked again just before
  // its turn, so "victim" is missing. "added during" joined too late for this raise.
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "destroyer"}));
  log_.clear();
  GameEventBus::OnCashChange.Remove(BusSlot<void()>::HandlerId{0});  // no such handler: no change
  GameEventBus::OnCashChange.Invoke();
  // This raise also adds one more "added during", which again has to wait, so the text appears
  // once.
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "destroyer", "added during"}));
}

// What a change made while the list is being raised does to that raise and to the next one.
TEST_F(GameEventBusTest, ChangesDuringARaiseReachOnlyLaterRaises) {
  using Log = std::vector<std::string>;
  // One scenario: arrange fills an empty bus, using its last argument to create hearers when it
  // needs an owner, and the two logs are what the first and second raise must write.
  struct Case {
    const char* name;
    std::function<void(BusEvent<>&, Log&, const std::function<Hearer*(const std::string&)>&)> arrange;
    Log firstRaise;
    Log secondRaise;
  };
  const std::vector<Case> cases = {
      {"a handler removed during a raise still runs in it, then no more",
       [](BusEvent<>& bus, Log& log, const auto&) {
         // The first handler needs the id of one added after it, so the id sits in shared storage
         // and is filled in below. It is captured by value because arrange returns before the bus
         // is raised, when its locals are gone.
         auto victim = std::make_shared<BusSlot<void()>::HandlerId>(0);
         bus.Add(kUnowned, [&bus, &log, victim] {
           log.push_back("A");
           bus.Remove(*victim);
         });
         *victim = bus.Add(kUnowned, [&log] { log.push_back("B"); });
         bus.Add(kUnowned, [&log] { log.push_back("C"); });
       },
       {"A", "B", "C"},
       {"A", "C"}},
      {"a handler that removes itself finishes the raise's other handlers",
       [](BusEvent<>& bus, Log& log, const auto&) {
         // A handler's id is known only once Add returns, so the lambda holds shared storage that
         // is assigned afterwards.
         auto self = std::make_shared<BusSlot<void()>::HandlerId>(0);
         *self = bus.Add(kUnowned, [&bus, &log, self] {
           log.push_back("A");
           bus.Remove(*self);
         });
         bus.Add(kUnowned, [&log] { log.push_back("B"); });
       },
       {"A", "B"},
       {"B"}},
      {"a handler added during a raise waits for the next one",
       [](BusEvent<>& bus, Log& log, const auto&) {
         // Without this flag each raise would add another "N" handler and the list would keep
         // growing.
         auto once = std::make_shared<bool>(false);
         bus.Add(kUnowned, [&bus, &log, once] {
           log.push_back("A");
           if (!*once) bus.Add(kUnowned, [&log] { log.push_back("N"); });
           *once = true;
         });
         bus.Add(kUnowned, [&log] { log.push_back("B"); });
       },
       {"A", "B"},
       {"A", "B", "N"}},
      {"a handler that destroys its own owner lets the rest run",
       [](BusEvent<>& bus, Log& log, const auto& make) {
         Hearer* self = make("self");
         // The raw pointer is used only while its owner lives: after the destroy the bus skips
         // this handler, so the second raise logs just "after".
         bus.Add(self, [&log, self] {
           log.push_back("self");
           eng::Object::DestroyImmediate(self->gameObject());
         });
         bus.Add(kUnowned, [&log] { log.push_back("after"); });
       },
       {"self", "after"},
       {"after"}},
      {"a nested raise sees what was changed before it, the outer raise does not",
       [](BusEvent<>& bus, Log& log, const auto&) {
         auto nested = std::make_shared<bool>(false);
         bus.Add(kUnowned, [&bus, &log, nested] {
           log.push_back("A");
           // The flag has to be set before the nested Invoke, or the handler would raise the bus
           // again without end. Trace of the first raise: outer A, then nested A, B, N, then the
           // outer list goes on with B.
           if (*nested) return;
           *nested = true;
           bus.Add(kUnowned, [&log] { log.push_back("N"); });
           bus.Invoke();
         });
         bus.Add(kUnowned, [&log] { log.push_back("B"); });
       },
       {"A", "A", "B", "N", "B"},
       {"A", "B", "N"}},
      {"clearing during a raise finishes it and leaves the next one empty",
       [](BusEvent<>& bus, Log& log, const auto&) {
         bus.Add(kUnowned, [&bus, &log] {
           log.push_back("A");
           // The list is emptied while one of its own handlers is running. The raise works from
           // the list it started with, so B still runs.
           bus.Set(nullptr);
         });
         bus.Add(kUnowned, [&log] { log.push_back("B"); });
       },
       {"A", "B"},
       {}},
      {"assigning during a raise finishes it and the next one runs only the new handler",
       [](BusEvent<>& bus, Log& log, const auto&) {
         bus.Add(kUnowned, [&bus, &log] {
           log.push_back("A");
           bus.Set(kUnowned, [&log] { log.push_back("S"); });
         });
         bus.Add(kUnowned, [&log] { log.push_back("B"); });
       },
       {"A", "B"},
       {"S"}},
      {"edits between raises keep the order added",
       [](BusEvent<>& bus, Log& log, const auto&) {
         bus.Add(kUnowned, [&log] { log.push_back("A"); });
         const auto b = bus.Add(kUnowned, [&log] { log.push_back("B"); });
         bus.Add(kUnowned, [&log] { log.push_back("C"); });
         // Removing by id closes the gap, and D goes to the end rather than into B's old place.
         bus.Remove(b);
         bus.Add(kUnowned, [&log] { log.push_back("D"); });
       },
       {"A", "C", "D"},
       {"A", "C", "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bus and log, so handlers left by one case cannot be heard in the
    // next.
    BusEvent<> bus;
    Log log;
    c.arrange(bus, log, [this](const std::string& tag) { return Make(tag); });
    bus.Invoke();
    EXPECT_EQ(log, c.firstRaise);
    log.clear();
    // The same bus is raised again without a new arrange, so this log shows what the first raise
    // left behind.
    bus.Invoke();
    EXPECT_EQ(log, c.secondRaise);
  }
}

// Many owners subscribing, dying and unsubscribing: the list keeps its order, counts only
// live handlers, and a copy of a slot is not changed by edits to the original.
TEST_F(GameEventBusTest, OwnersComingAndGoingKeepTheOrderAndTheCount) {
  BusEvent<> bus;
  std::vector<Hearer*> hearers;
  std::vector<BusSlot<void()>::HandlerId> ids;
  for (int i = 0; i < 200; ++i) {
    hearers.push_back(Make(std::to_string(i)));
    // Ids and hearers are filled in step, so index i, tag i and id i all belong to the same
    // hearer.
    ids.push_back(bus.Add(hearers.back(), &Hearer::OnCash));
  }
  // From here the even entries below 200 in hearers point to destroyed objects and must not be
  // used. Later removals go through ids, which stay usable after the owner's death.
  for (int i = 0; i < 200; i += 2) eng::Object::DestroyImmediate(hearers[i]->gameObject());
  for (int i = 200; i < 300; ++i) {
    hearers.push_back(Make(std::to_string(i)));
    ids.push_back(bus.Add(hearers.back(), &Hearer::OnCash));
  }
  bus.Remove(ids[0]);    // a destroyed owner's entry: nothing else goes
  bus.Remove(ids[101]);  // a live one in the middle
  bus.Remove(ids[299]);  // the last one
  std::vector<std::string> expected;
  // The survivors are the odd tags below 200 without 101, 99 in all, followed by 200 to 298,
  // another 99. With the handler added later the live count is 199.
  for (int i = 1; i < 200; i += 2)
    if (i != 101) expected.push_back(std::to_string(i));
  for (int i = 200; i < 299; ++i) expected.push_back(std::to_string(i));
  // Taken after the removals but before the next Add, so the copy should hold the 198 survivors
  // and not the extra handler.
  const BusEvent<> copy = bus;
  bus.Add(kUnowned, [&] { log_.push_back("only in the original"); });
  bus.Invoke();
  EXPECT_EQ(bus.LiveCount(), expected.size() + 1);
  expected.push_back("only in the original");
  EXPECT_EQ(log_, expected);
  log_.clear();
  copy.Invoke();
  // Drops the text of the handler that only the original has. The copy must log the rest in the
  // same order.
  expected.pop_back();
  EXPECT_EQ(log_, expected);
}

}  // namespace
