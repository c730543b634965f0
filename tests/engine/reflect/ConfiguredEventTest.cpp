/*
 * Checks events whose calls are described by data: a target node, a component on it, a method name
 * and perhaps a bound argument. Templates come from the Panel asset or from inline JSON, and
 * Invoke on an instance runs the calls in order while Door records each one as text. Other tests
 * add calls in code, remove targets before or during a walk, expect load errors that name the
 * field, and write the calls back to JSON. Node paths need a tree to resolve in, so reading an
 * event outside of one is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "support/ReflectTestTypes.h"

using namespace eng;
using testing_support::Button;
using testing_support::Door;
using testing_support::Probe;

namespace {

class ConfiguredEventTest : public testing_support::AssetsWorld {};

TEST_F(ConfiguredEventTest, CallsRunInOrderWithTheirBoundOrGivenArguments) {
  std::string error;
  auto t = Template::Load("Panel", &error);
  ASSERT_TRUE(t) << error;
  GameObject* panel = Instantiate(*t);
  auto* button = panel->GetComponent<Button>();
  auto* door = panel->transform()->Find("Door")->gameObject()->GetComponent<Door>();
  GameObject* lamp = panel->transform()->Find("Lamp")->gameObject();
  ASSERT_EQ(button->OnClick.size(), 7u);

  button->OnClick.Invoke();
  EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "SetSpeed 2.000000", "SetCount 7", "Label hi", "Link Lamp",
                                                   "LinkProbe Lamp"}));
  // The seventh call does not show in the door's list: it goes to the lamp's game object and
  // switches it off.
  EXPECT_FALSE(lamp->activeSelf());

  door->calls.clear();
  // SetSpeed has no bound argument and receives the 0.25 given here. SetCount reports 1, its own
  // bound value, so a bound argument wins over the given one.
  button->OnValue.Invoke(0.25f);
  EXPECT_EQ(door->calls, (std::vector<std::string>{"SetSpeed 0.250000", "SetCount 1"}));
}

TEST_F(ConfiguredEventTest, ADestroyedTargetIsSkipped) {
  auto t = Template::Load("Panel");
  GameObject* panel = Instantiate(*t);
  auto* button = panel->GetComponent<Button>();
  GameObject* doorObject = panel->transform()->Find("Door")->gameObject();
  GameObject* lamp = panel->transform()->Find("Lamp")->gameObject();
  Object::DestroyImmediate(doorObject);
  button->OnClick.Invoke();  // only the lamp call is left
  EXPECT_FALSE(lamp->activeSelf());
  // The two OnValue calls seen in the test above go to the door, which is gone, so this only has
  // to return.
  button->OnValue.Invoke(1.f);
}

TEST_F(ConfiguredEventTest, ATargetThatDestroysTheEventsOwnerDoesNotBreakTheWalk) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    int calls = 0;
    void Kill() {
      ++calls;
      Object::DestroyImmediate(victim);
    }
  };
  // Calls are found by registered name, so the component and its method must be registered before
  // AddCall can accept "Kill".
  RegisterComponent<Killer>("Killer");
  RegisterMethod<Killer>("Kill", &Killer::Kill);
  GameObject* owner = GameObject::Create("Owner");
  Button* button = owner->AddComponent<Button>();
  Killer* k1 = GameObject::Create("K1")->AddComponent<Killer>();
  Killer* k2 = GameObject::Create("K2")->AddComponent<Killer>();
  // Only k1 gets a victim. For k2 it stays null, so its call matters only for the count, which
  // shows that the walk went on after the owner was destroyed.
  k1->victim = owner;
  ASSERT_TRUE(button->OnClick.AddCall(k1, "Kill"));
  ASSERT_TRUE(button->OnClick.AddCall(k2, "Kill"));
  button->OnClick.Invoke();  // frees the button, and with it the event, mid-walk
  EXPECT_EQ(k1->calls, 1);
  // The second call must run although the list that held it is already freed, so Invoke may not
  // depend on the event's own storage once a call has been made.
  EXPECT_EQ(k2->calls, 1);
}

// Name and argument are checked when the call is added, so a mismatch shows in the return value
// and not later in Invoke.
TEST_F(ConfiguredEventTest, AddCallRefusesWhatCannotBeCalled) {
  GameObject* g = GameObject::Create("G");
  Door* door = g->AddComponent<Door>();
  ConfiguredEvent<> e;
  EXPECT_FALSE(e.AddCall(door, "Close"));
  EXPECT_FALSE(e.AddCall(door, "SetSpeed"));                     // needs an argument
  EXPECT_FALSE(e.AddCall(door, "Open", CallArg::Int(1)));        // takes none
  EXPECT_FALSE(e.AddCall(door, "SetCount", CallArg::String("x")));
  EXPECT_TRUE(e.AddCall(door, "SetSpeed", CallArg::Int(3)));     // a whole number fits a number
  EXPECT_TRUE(e.AddCall(door, "SetEnabled", CallArg::Bool(false)));  // every component has it
  // Refused calls leave nothing behind; only the two accepted ones count.
  EXPECT_EQ(e.size(), 2u);
  e.Invoke();
  // The whole number 3 arrives as a floating-point value, hence 3.000000. SetEnabled leaves no
  // entry in the list and is seen through enabled() instead.
  EXPECT_EQ(door->calls, (std::vector<std::string>{"SetSpeed 3.000000"}));
  EXPECT_FALSE(door->enabled());
}

TEST_F(ConfiguredEventTest, BindingErrorsAreLoadErrorsNamingThePath) {
  struct Case {
    const char* call;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"target": "Nowhere", "component": "Door", "method": "Open"})",
       "m.json: R:PanelButton.OnClick[0].target: no node 'Nowhere'"},
      {R"({"target": "D", "component": "Door", "method": "Close"})",
       "m.json: R:PanelButton.OnClick[0].method: unknown method 'Close' on Door"},
      {R"({"target": "D", "method": "Open"})", "R:PanelButton.OnClick[0].method: unknown method 'Open' on the game object"},
      {R"({"target": "D", "component": "Probe", "method": "SetEnabled", "arg": true})",
       "R:PanelButton.OnClick[0].target: the node at 'D' has no Probe component"},
      {R"({"target": "D", "component": "Dor", "method": "Open"})",
       "R:PanelButton.OnClick[0].component: unknown component type 'Dor'"},
      {R"({"target": "D", "component": "Door", "method": "SetSpeed"})",
       "R:PanelButton.OnClick[0]: method 'SetSpeed' needs an argument (a number)"},
      {R"({"target": "D", "component": "Door", "method": "SetCount", "arg": 1.5})",
       "R:PanelButton.OnClick[0].arg: method 'SetCount' takes a whole number, got a number"},
      {R"({"target": "D", "component": "Door", "method": "Open", "arg": 1})",
       "R:PanelButton.OnClick[0].arg: method 'Open' takes no argument"},
      {R"({"target": "D", "component": "Door", "method": "Link", "arg": "D"})",
       "R:PanelButton.OnClick[0].arg: expected {\"object\": \"<node path>\"} or null"},
      {R"({"target": "D", "component": "Door", "method": "Link", "arg": {"object": "../Far"}})",
       "R:PanelButton.OnClick[0].arg: path '../Far' leaves the template"},
      {R"({"component": "Door", "method": "Open"})", "R:PanelButton.OnClick[0].target: required field is missing"},
      {R"({"target": "D", "component": "Door", "method": "Open", "when": 1})", "R:PanelButton.OnClick[0].when: unknown field"},
  };
  for (const auto& c : cases) {
    // Each row becomes the only OnClick entry on root R, which explains the index 0 in the paths.
    // The one child D has a Door and no Probe, so a row can fail on the node, the component, the
    // method or the argument.
    const std::string json = std::string(R"({"name": "R", "children": [{"name": "D", "components": [{"type": "Door"}]}],
        "components": [{"type": "PanelButton", "OnClick": [)") + c.call + "]}]}";
    std::string error;
    EXPECT_EQ(Template::FromJson(OrderedJson::parse(json), "m.json", &error), nullptr) << c.call;
    // Searches within the message, because some rows leave out the leading source name.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.call << "\n  -> " << error;
  }
}

TEST_F(ConfiguredEventTest, MethodsOfABaseAndOfTheTypeItself) {
  struct BaseDoor : Door {
    void Open2() { calls.push_back("Base.Open2"); }
  };
  // Open2 is not virtual; this version merely hides the one in BaseDoor. Both are registered under
  // the same name, so the lookup has to pick the one of the named type.
  struct SlidingDoor : BaseDoor {
    void Open2() { calls.push_back("Sliding.Open2"); }
  };
  RegisterComponent<SlidingDoor>("SlidingDoor");
  RegisterComponent<BaseDoor>("BaseDoor");
  RegisterMethod<BaseDoor>("Open2", &BaseDoor::Open2);
  RegisterMethod<SlidingDoor>("Open2", &SlidingDoor::Open2);
  // Three lookups in one object: a method of the type itself, a method inherited from Door, and a
  // component asked for by its base type Door, which the SlidingDoor satisfies.
  auto t = Template::FromJson(OrderedJson::parse(R"({"name": "R", "components": [
      {"type": "SlidingDoor"}, {"type": "PanelButton", "OnClick": [
        {"target": ".", "component": "SlidingDoor", "method": "Open2"},
        {"target": ".", "component": "SlidingDoor", "method": "Open"},
        {"target": ".", "component": "Door", "method": "Label", "arg": "via base"}]}]})"),
                              "m.json");
  ASSERT_TRUE(t);
  GameObject* g = Instantiate(*t);
  // The JSON type name PanelButton stands for the C++ class Button, so the lookup here uses the
  // class.
  g->GetComponent<Button>()->OnClick.Invoke();
  EXPECT_EQ(g->GetComponent<SlidingDoor>()->calls, (std::vector<std::string>{"Sliding.Open2", "Open", "Label via base"}));
}

TEST_F(ConfiguredEventTest, WritesBackToTheFormItWasReadFrom) {
  auto t = Template::Load("Panel");
  GameObject* panel = Instantiate(*t);
  auto* button = panel->GetComponent<Button>();
  // Targets are written as paths relative to this transform, so the door comes out as "Door"
  // again.
  WriteContext ctx{panel->transform()};
  const OrderedJson j = WriteFields(*button, ctx);
  EXPECT_EQ(j["OnClick"][0].dump(), R"({"target":"Door","component":"Door","method":"Open"})");
  EXPECT_EQ(j["OnClick"][4]["arg"].dump(), R"({"object":"Lamp"})");
  // A call on the game object itself has no component key, and the unbound OnValue call below has
  // no arg key.
  EXPECT_EQ(j["OnClick"][6].dump(), R"({"target":"Lamp","method":"SetActive","arg":false})");
  EXPECT_EQ(j["OnValue"][0].dump(), R"({"target":"Door","component":"Door","method":"SetSpeed"})");
}

// The button stands alone, with no game object or tree around it, so even the target "." has
// nothing to refer to.
TEST_F(ConfiguredEventTest, ReadingOutsideATreeIsRefused) {
  Button b;
  std::string error;
  EXPECT_FALSE(TryReadFields(OrderedJson::parse(R"({"OnClick": [{"target": ".", "method": "SetActive", "arg": true}]})"),
                             b, "plain", error));
  EXPECT_NE(error.find("can only be read in a scene or a template"), std::string::npos) << error;
}

}  // namespace
