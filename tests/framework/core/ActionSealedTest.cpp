/*
 * Checks a callback list and a keyed registry of such lists: which registrations count as equal,
 * what one call does when a handler throws, removes entries or destroys an owner, and how channels
 * come into being. Free functions and listeners append a tag to gCalls, so comparing one vector
 * checks both who ran and in which order. The log is shared by the whole file, so the fixture
 * empties it before each test, and tests that compare two calls clear it in between.
 */
#include "framework/core/ActionSealed.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/ObjectActionManager.h"
#include "support/HeadlessWorld.h"

namespace {

std::vector<std::string> gCalls;
void FreeA(int v) { gCalls.push_back("A" + std::to_string(v)); }
void FreeB(int v) { gCalls.push_back("B" + std::to_string(v)); }
// The body is empty because only the address is used, to remove a handler from a channel that does
// not exist.
void FreeKeyed(int, std::string) {}

struct Listener {
  std::string name;
  void On(int v) { gCalls.push_back(name + std::to_string(v)); }
  // The extra "o" separates this method from On for the same object: xo1 against x1.
  void Other(int v) { gCalls.push_back(name + "o" + std::to_string(v)); }
};

class ListenerComponent : public eng::Component {
 public:
  // Records the owner's name instead of the argument, so the log shows which component was
  // reached.
  void On(int) { gCalls.push_back(gameObject()->name()); }
};

class ActionSealedTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gCalls.clear();
  }
};

TEST_F(ActionSealedTest, EqualHandlersRegisterOnceAndDistinctOnesNeverCollide) {
  ActionSealed<int> hub;
  Listener x{"x"}, y{"y"};
  hub.Register(&FreeA);
  hub.Register(&FreeA);
  hub.Register(&FreeB);
  hub.Register(&x, &Listener::On);
  hub.Register(&x, &Listener::On);
  hub.Register(&x, &Listener::Other);
  hub.Register(&y, &Listener::On);
  hub.Invoke(1);
  // Seven registrations leave five entries. The repeats of FreeA and of On with x are ignored,
  // while Other on x and On on y differ in method or in object. Order follows the first
  // registration.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"A1", "B1", "x1", "xo1", "y1"}));
  gCalls.clear();
  hub.UnRegister(&FreeA);
  hub.UnRegister(&x, &Listener::On);
  hub.UnRegister(&FreeA);  // already gone: ignored
  hub.Invoke(2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"B2", "xo2", "y2"}));
}

TEST_F(ActionSealedTest, KeysAndHandlesIdentifyLambdas) {
  ActionSealed<> hub;
  int a = 0, b = 0, c = 0;
  // The key is built from an address and a number, which gives a lambda an identity that a later
  // Register or UnRegister can repeat.
  auto k = ActionHandlerKey::User(&a, 1);
  hub.Register(k, [&] { ++a; });
  hub.Register(k, [&] { a += 100; });  // same key: ignored
  auto hb = hub.Register(kUnowned, [&] { ++b; });
  auto hc = hub.Register(kUnowned, [&] { ++c; });  // a lambda without identity is always a new entry
  EXPECT_NE(hb, hc);
  hub.Invoke();
  hub.UnRegister(hb);
  hub.UnRegister(k);
  hub.Invoke();
  // A second entry under k would have made this 101. Both removals come before the second call, so
  // a and b stop at 1 while c reaches 2.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
}

TEST_F(ActionSealedTest, FailingOrSelfRemovingHandlersStopNobody) {
  ActionSealed<std::string, int> hub;
  std::vector<std::string> seen;
  // Declared before the lambda, which captures it by reference and reads it during the call, after
  // Register has stored the real handle.
  ActionSealed<std::string, int>::Handle self = 0;
  hub.Register(kUnowned, [&](std::string s, int) { seen.push_back("first:" + s); });
  hub.Register(kUnowned, [](std::string, int) { throw std::runtime_error("listener broke"); });
  // An int does not derive from std::exception, so the call has to contain thrown values of other
  // types too.
  hub.Register(kUnowned, [](std::string, int) { throw 42; });
  self = hub.Register(kUnowned, [&](std::string s, int) {
    seen.push_back("self:" + s);
    hub.UnRegister(self);
  });
  hub.Register(kUnowned, [&](std::string s, int n) {
    seen.push_back("last:" + s + std::to_string(n));
    hub.Register(kUnowned, [&](std::string, int) { seen.push_back("late"); });  // joins from the next call
  });
  EXPECT_NO_THROW(hub.Invoke("a", 1));
  EXPECT_EQ(seen, (std::vector<std::string>{"first:a", "self:a", "last:a1"}));
  seen.clear();
  hub.Invoke("b", 2);
  // The self-removing handler is gone and the entry added during the first call runs once. This
  // second call adds another one, which would join from a third call.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:b", "last:b2", "late"}));
}

TEST_F(ActionSealedTest, HandlerRemovedByAnEarlierHandlerInTheSameCallIsStillCalled) {
  ActionSealed<> hub;
  int second = 0;
  ActionSealed<>::Handle h2 = 0;
  // h2 is still 0 here; the capture by reference makes the handler see the value assigned on the
  // next line.
  hub.Register(kUnowned, [&] { hub.UnRegister(h2); });
  h2 = hub.Register(kUnowned, [&] { ++second; });
  hub.Invoke();
  hub.Invoke();
  // In the first call the entry is removed before its turn and still runs, giving 1. The second
  // call no longer finds it.
  EXPECT_EQ(second, 1);
}

TEST_F(ActionSealedTest, HandlersOfDestroyedObjectsAreNeverCalled) {
  ActionSealed<int> hub;
  ListenerComponent* a = eng::GameObject::Create("a")->AddComponent<ListenerComponent>();
  ListenerComponent* b = eng::GameObject::Create("b")->AddComponent<ListenerComponent>();
  eng::GameObject* bObject = b->gameObject();
  // The first handler destroys b during the call; b's handler must not run into freed memory.
  hub.Register(a, [&](int) { eng::Object::DestroyImmediate(bObject); });
  hub.Register(b, &ListenerComponent::On);
  hub.Register(a, &ListenerComponent::On);
  hub.Invoke(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a"}));
  // The two entries left both belong to a: the destroying lambda and On.
  EXPECT_EQ(hub.Count(), 2u);  // b's entry was dropped
  const eng::Object* none = nullptr;
  EXPECT_EQ(hub.Register(none, [](int) {}), 0u);  // no owner and no kUnowned: nothing registered
  EXPECT_EQ(hub.Count(), 2u);

  // A new object at a reused address registers anew.
  eng::Object::DestroyImmediate(a->gameObject());
  ListenerComponent* c = eng::GameObject::Create("c")->AddComponent<ListenerComponent>();
  hub.Register(c, &ListenerComponent::On);
  gCalls.clear();
  hub.Invoke(2);
  // The destroying lambda was owned by a and goes with it, so the second call does not use bObject
  // again, and c is the one name logged.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"c"}));
}

TEST_F(ActionSealedTest, ChannelRegistry) {
  auto& m = ObjectActionManager<std::string>::Instance();
  EXPECT_EQ(&m, &ObjectActionManager<std::string>::Instance());
  m.Remove(5, &FreeKeyed);  // no channel: ignored, none created
  EXPECT_FALSE(m.HasChannel(5));
  // Sending to an id without listeners creates its channel, unlike Remove above.
  m.Bind(6, "nobody");
  EXPECT_TRUE(m.HasChannel(6));

  std::vector<std::string> got;
  auto key = ActionHandlerKey::User(&got, 0);
  m.Bind(7, "early");  // not kept for later listeners
  m.Append(7, key, [&](int k, std::string v) { got.push_back(std::to_string(k) + v); });
  // A different lambda under the same key is ignored, so "x" below is recorded once, not twice.
  m.Append(7, key, [&](int k, std::string v) { got.push_back(std::to_string(k) + v); });
  m.Bind(7, "x");
  m.Remove(7, key);
  m.Bind(7, "y");
  EXPECT_EQ(got, std::vector<std::string>{"7x"});
}

}  // namespace
