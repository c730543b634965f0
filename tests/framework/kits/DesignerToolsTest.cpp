// The designer-wired tools built from JSON templates and bound through configured events.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Template.h"
#include "framework/kits/AllInactiveObserver.h"
#include "framework/kits/AnimNotify.h"
#include "framework/kits/AssetReference.h"
#include "framework/kits/EventListener.h"
#include "framework/kits/EventSender.h"
#include "framework/kits/FoundationTypes.h"
#include "support/HeadlessWorld.h"

namespace {

// Records each call as a short text, so one list shows which bound method ran, with what value and
// in what order.
class Tally : public eng::Component {
 public:
  std::vector<std::string> got;
  void Hit() { got.push_back("hit"); }
  // Scales by ten and truncates, so one decimal survives in an integer text: 1.5 becomes f15 and
  // 0.5 becomes f5.
  void Value(float v) { got.push_back("f" + std::to_string(static_cast<int>(v * 10))); }
  void Count(int v) {
    // Throws before anything is recorded, so a failed call leaves the list unchanged. The tests
    // rely on this when they check the list after an exception.
    if (v < 0) throw std::runtime_error("negative");
    got.push_back("i" + std::to_string(v));
  }
};

// A control as a designer wires it: events raised by code, calls bound in data.
class Control : public eng::Component {
 public:
  // The field names double as the JSON keys that hold the bound calls, so renaming one here means
  // renaming it in the templates too.
  eng::ConfiguredEvent<> onPress;
  eng::ConfiguredEvent<float> onSlide;
  static void Fields(eng::FieldTable<Control>& t) { ENG_FIELD_LIST(t, onPress, onSlide); }
};

// Registers the types and methods that the JSON names, then builds object trees from inline
// templates.
class DesignerToolsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    FoundationTypes::Register();
    // The text given here is what a template writes under "type", and it need not match the class
    // name: Control is registered as DesignerControl. The method names below are matched in the
    // same way by "method".
    eng::RegisterComponent<Tally>("Tally");
    eng::RegisterComponent<Control>("DesignerControl");
    eng::RegisterMethod<Tally>("Hit", &Tally::Hit);
    eng::RegisterMethod<Tally>("Value", &Tally::Value);
    eng::RegisterMethod<Tally>("Count", &Tally::Count);
  }
  // Parses the text into a template and instantiates it. A rejected template is reported with its
  // error text and gives null, so callers check the root with ASSERT_NE before using it.
  eng::GameObject* Build(const char* json) {
    std::string error;
    auto t = eng::Template::FromJson(eng::OrderedJson::parse(json), "test", &error);
    EXPECT_TRUE(t) << error;
    // The check above does not stop the function, and a fatal gtest assertion is not possible in
    // one that returns a value, hence the explicit return.
    if (!t) return nullptr;
    keep.push_back(t);
    return eng::Instantiate(*t);
  }
  // Shares ownership of each template built, so it lives as long as the fixture and outlasts the
  // objects a test makes from it.
  std::vector<std::shared_ptr<const eng::Template>> keep;
};

TEST_F(DesignerToolsTest, ChannelsReachListenersBoundInData) {
  auto score = std::make_shared<FloatEventChannel>();
  auto lives = std::make_shared<IntEventChannel>();
  auto& assets = world_->Service<eng::AssetDirectory>();
  // Channels go into the directory before Build, because the template's channel names are resolved
  // when it is loaded.
  assets.Add<FloatEventChannel>("OnScore", score);
  assets.Add<IntEventChannel>("OnLives", lives);
  // Each listener sits on a child, so the target ".." leads to Hud, where the Tally is. A and B
  // share one channel, while C listens to the other.
  eng::GameObject* root = Build(R"({"name": "Hud", "components": [{"type": "Tally"}], "children": [
      {"name": "A", "components": [{"type": "FloatEventListener", "_eventChannel": "OnScore",
         "configuredEvent": [{"target": "..", "component": "Tally", "method": "Value"}]}]},
      {"name": "B", "components": [{"type": "FloatEventListener", "_eventChannel": "OnScore"}]},
      {"name": "C", "components": [{"type": "IntEventListener", "_eventChannel": "OnLives",
         "configuredEvent": [{"target": "..", "component": "Tally", "method": "Count"}]}]}]})");
  ASSERT_NE(root, nullptr);
  auto* tally = root->GetComponent<Tally>();
  // B counts as an observer although it has no calls bound.
  EXPECT_EQ(score->ObserverCount(), 2u);
  score->Invoke(1.5f);  // B has no configured event: only A's target runs
  lives->Invoke(3);
  EXPECT_EQ(tally->got, (std::vector<std::string>{"f15", "i3"}));

  // Disabled stays raised; destroyed is gone.
  root->transform()->Find("A")->gameObject()->GetComponent<FloatEventListener>()->SetEnabled(false);
  // The listener on A is disabled but still subscribed, so 0.5 is recorded as f5.
  score->Invoke(0.5f);
  eng::Object::DestroyImmediate(root->transform()->Find("A")->gameObject());
  // A is destroyed by now, so 0.7 reaches only B and adds nothing to the list. The observer count
  // below drops from two to one for the same reason.
  score->Invoke(0.7f);
  EXPECT_EQ(tally->got, (std::vector<std::string>{"f15", "i3", "f5"}));
  EXPECT_EQ(score->ObserverCount(), 1u);
  // A failing target reaches the caller.
  EXPECT_THROW(lives->Invoke(-1), std::runtime_error);
  // An unknown channel name is a load-time reference to nothing: the listener stays idle.
  EXPECT_NE(Build(R"({"name": "X", "components": [{"type": "EventListener", "_eventChannel": "Missing"}]})"), nullptr);
}

// Follows a value over the whole route: the control's event calls a sender, the sender raises its
// channel, and a listener on another branch calls the Tally.
TEST_F(DesignerToolsTest, ControlsRaiseChannelsThroughSendersBoundInData) {
  auto score = std::make_shared<FloatEventChannel>();
  auto lives = std::make_shared<IntEventChannel>();
  auto ping = std::make_shared<EventChannel>();
  auto& assets = world_->Service<eng::AssetDirectory>();
  assets.Add<FloatEventChannel>("OnScore", score);
  assets.Add<IntEventChannel>("OnLives", lives);
  assets.Add<EventChannel>("OnPing", ping);
  // Senders and listeners on unrelated branches: they know only the channels' names.
  eng::GameObject* root = Build(R"({"name": "Screen", "children": [
      {"name": "Controls", "components": [
         {"type": "FloatEventSender", "_eventChannel": "OnScore"},
         {"type": "IntEventSender", "_eventChannel": "OnLives"},
         {"type": "EventSender", "_eventChannel": "OnPing"},
         {"type": "DesignerControl",
          "onPress": [{"target": ".", "component": "IntEventSender", "method": "Invoke", "arg": 3},
                      {"target": ".", "component": "EventSender", "method": "Invoke"}],
          "onSlide": [{"target": ".", "component": "FloatEventSender", "method": "Invoke"}]}]},
      {"name": "Hud", "components": [{"type": "Tally"}], "children": [
         {"name": "S", "components": [{"type": "FloatEventListener", "_eventChannel": "OnScore",
            "configuredEvent": [{"target": "..", "component": "Tally", "method": "Value"}]}]},
         {"name": "L", "components": [{"type": "IntEventListener", "_eventChannel": "OnLives",
            "configuredEvent": [{"target": "..", "component": "Tally", "method": "Count"}]}]},
         {"name": "P", "components": [{"type": "EventListener", "_eventChannel": "OnPing",
            "configuredEvent": [{"target": "..", "component": "Tally", "method": "Hit"}]}]}]},
      {"name": "Unbound", "components": [{"type": "IntEventSender"}]}]})");
  ASSERT_NE(root, nullptr);
  auto* control = root->transform()->Find("Controls")->gameObject()->GetComponent<Control>();
  auto* tally = root->transform()->Find("Hud")->gameObject()->GetComponent<Tally>();
  // Bound calls run in the order listed. The first sends its fixed argument 3 and is recorded as
  // i3; the second raises the channel without a value and is recorded as hit.
  control->onPress.Invoke();
  control->onSlide.Invoke(2.5f);  // no "arg": the slid value goes on
  EXPECT_EQ(tally->got, (std::vector<std::string>{"i3", "hit", "f25"}));
  // A sender that names no channel raises nothing; a failing listener target reaches the raiser.
  root->transform()->Find("Unbound")->gameObject()->GetComponent<IntEventSender>()->Invoke(-1);
  // The exception starts in the Tally and passes through listener, channel and sender, none of
  // which swallows it.
  EXPECT_THROW(root->transform()->Find("Controls")->gameObject()->GetComponent<IntEventSender>()->Invoke(-1),
               std::runtime_error);
  // Still the three entries from before: the unbound sender reached nobody, and the Tally threw
  // before recording.
  EXPECT_EQ(tally->got.size(), 3u);
}

// Runs the same sequence with repeatable off and on, to show that the flag limits only the
// all-inactive event.
TEST_F(DesignerToolsTest, InactiveObserverFiresWhenTheLastTrackedObjectHides) {
  // The %s is filled in per run with true or false. Untracked carries a notifier too but is
  // missing from trackedNotifiers, so hiding it must not count.
  const char* json = R"({"name": "Wave", "components": [{"type": "Tally"}], "children": [
      {"name": "E1", "components": [{"type": "InactiveNotifier"}]},
      {"name": "E2", "components": [{"type": "InactiveNotifier"}]},
      {"name": "E3", "components": [{"type": "InactiveNotifier"}]},
      {"name": "Untracked", "components": [{"type": "InactiveNotifier"}]},
      {"name": "Obs", "components": [{"type": "AllInactiveObserver", "repeatable": %s,
         "trackedNotifiers": ["../E1", "../E2", "../E3"],
         "onAllInactive": [{"target": "..", "component": "Tally", "method": "Hit"}],
         "onAnyActive": [{"target": "..", "component": "Tally", "method": "Count", "arg": 1}]}]}]})";
  for (bool repeatable : {false, true}) {
    char buf[2048];
    std::snprintf(buf, sizeof buf, json, repeatable ? "true" : "false");
    eng::GameObject* root = Build(buf);
    ASSERT_NE(root, nullptr);
    auto* tally = root->GetComponent<Tally>();
    // Looks the child up anew by name on each call, and it must also find inactive children, since
    // E2 is switched on again after being hidden.
    auto obj = [&](const char* n) { return root->transform()->Find(n)->gameObject(); };
    obj("Untracked")->SetActive(false);
    obj("E1")->SetActive(false);
    obj("E2")->SetActive(false);
    // E3 is still active at this point, so two of three tracked objects hidden is not enough.
    EXPECT_TRUE(tally->got.empty());
    obj("E3")->SetActive(false);
    EXPECT_EQ(tally->got, std::vector<std::string>{"hit"});
    // Showing E2 raises onAnyActive and is recorded as i1 in both runs. Hiding it again makes all
    // three inactive a second time, which adds another hit only when repeatable is on.
    obj("E2")->SetActive(true);
    obj("E2")->SetActive(false);
    if (repeatable) {
      EXPECT_EQ(tally->got, (std::vector<std::string>{"hit", "i1", "hit"}));
    } else {
      EXPECT_EQ(tally->got, (std::vector<std::string>{"hit", "i1"}));
    }
    // Removes this run's tree before the next one is built.
    eng::Object::DestroyImmediate(root);
  }
}

// Being all inactive from the start is not an event. The observer reacts to the change from some
// active to none, so something has to become active first.
TEST_F(DesignerToolsTest, ObserverWhoseObjectsStartInactiveWaitsForAnActivation) {
  eng::GameObject* root = Build(R"({"name": "W", "components": [{"type": "Tally"}], "children": [
      {"name": "E1", "active": false, "components": [{"type": "InactiveNotifier"}]},
      {"name": "Obs", "components": [{"type": "AllInactiveObserver", "trackedNotifiers": ["../E1"],
         "onAllInactive": [{"target": "..", "component": "Tally", "method": "Hit"}]}]}]})");
  auto* tally = root->GetComponent<Tally>();
  auto* obs = root->transform()->Find("Obs")->gameObject()->GetComponent<AllInactiveObserver>();
  EXPECT_EQ(obs->ActiveCount(), 0u);
  EXPECT_TRUE(tally->got.empty());
  // The active count goes from 0 to 1 and then back to 0, and that last step fires the event.
  // Nothing is bound to onAnyActive here, so the activation itself leaves no entry.
  root->transform()->Find("E1")->gameObject()->SetActive(true);
  root->transform()->Find("E1")->gameObject()->SetActive(false);
  EXPECT_EQ(tally->got, std::vector<std::string>{"hit"});
}

// Plays a clip whose events name notifies and states, and checks both ways to react to them: calls
// bound in data and callbacks subscribed in code.
TEST_F(DesignerToolsTest, AnimNotifiesRaiseConfiguredEventsFromClipEvents) {
  using PELDA_RS::Scripts::Utilities::AnimNotify;
  // Each argument marks its source. A 9 in the list would mean the second Step entry ran as well,
  // and an 8 would mean the empty name was matched.
  eng::GameObject* root = Build(R"({"name": "Model", "components": [{"type": "Tally"}, {"type": "AnimNotify",
      "Notifies": [{"Name": "Step", "OnEvent": [{"target": ".", "component": "Tally", "method": "Hit"}]},
                   {"Name": "Step", "OnEvent": [{"target": ".", "component": "Tally", "method": "Count", "arg": 9}]},
                   {"Name": "", "OnEvent": [{"target": ".", "component": "Tally", "method": "Count", "arg": 8}]}],
      "States": [{"Name": "Swing", "OnEnter": [{"target": ".", "component": "Tally", "method": "Count", "arg": 1}],
                                   "OnExit": [{"target": ".", "component": "Tally", "method": "Count", "arg": 2}]}]}]})");
  auto* tally = root->GetComponent<Tally>();
  auto* notify = root->GetComponent<AnimNotify>();
  // Each callback adds a different power of ten, so the sum tells which of them ran and how often.
  int code = 0;
  notify->SubscribeNotify("Step", [&] { code += 10; });
  // The enter callback is left null, so entering Swing must work without one and only the exit
  // adds 100.
  notify->SubscribeState("Swing", nullptr, [&] { code += 100; });
  notify->SubscribeNotify("Unknown", [&] { code += 1000; });
  std::string error;
  // The "string" of an event names the target and its "int" gives the kind: 0 is a notify, 1
  // enters a state and 2 leaves it. The other events each break one condition and must be ignored.
  auto controller = eng::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "clips": [{"name": "Attack", "length": 1.0, "events": [
        {"time": 0.1, "function": "OnAnimNotify", "string": "Swing", "int": 1},
        {"time": 0.2, "function": "OnAnimNotify", "string": "Step", "int": 0},
        {"time": 0.3, "function": "OnAnimNotify", "string": "Swing", "int": 0},
        {"time": 0.4, "function": "OnAnimNotify", "string": "Swing", "int": 3},
        {"time": 0.5, "function": "Other", "string": "Step", "int": 0},
        {"time": 0.6, "function": "OnAnimNotify", "string": "", "int": 0},
        {"time": 0.7, "function": "OnAnimNotify", "string": "Swing", "int": 2}]}],
      "states": [{"name": "Attack", "clip": "Attack"}]})"), error);
  ASSERT_TRUE(controller) << error;
  eng::Animator* animator = root->AddComponent<eng::Animator>();
  animator->SetController(controller);
  // Has to carry the clip past 0.7, where the last event, the exit from Swing, is placed.
  Step(60);
  // Swing enter, the first Step only, Swing exit; kind 0 for a state, kind 3, another receiver
  // and an empty name raise nothing.
  EXPECT_EQ(tally->got, (std::vector<std::string>{"i1", "hit", "i2"}));
  // 10 from Step plus 100 from the Swing exit. The callback for Unknown would have added 1000.
  EXPECT_EQ(code, 110);
}

// Covers the awkward cases of an enum used as a key: a negative value, two names for the value 2,
// and a gap before 5.
enum class Sfx { None = -1, Click = 0, Coin = 2, Alias = 2, Boom = 5 };
ENG_ENUM_TABLE(Sfx, None, Click, Coin, Alias, Boom)
struct Clip {
  std::string name;
};
// An enum for which no table is ever registered, used for the negative lookup in the manager.
enum class Other { A = 0 };
ENG_ENUM_TABLE(Other, A)

TEST_F(DesignerToolsTest, AssetTablesThroughTheRegistry) {
  using Table = AssetDictionary<Sfx, Clip>;
  // None is left out because its value is negative, while Coin and Alias both stay although they
  // are equal. That makes four entries, and the pool gets one slot for each.
  EXPECT_EQ(Table::GetAllValidEnums(), (std::vector<Sfx>{Sfx::Click, Sfx::Coin, Sfx::Alias, Sfx::Boom}));
  auto table = std::make_shared<Table>();
  EXPECT_EQ(table->PoolSize(), 4);
  EXPECT_EQ(table->GetEnumNames()[1], table->GetEnumNames()[2]);  // two names, one value: one text
  auto& assets = world_->Service<eng::AssetDirectory>();
  assets.Add<Clip>("click", std::make_shared<Clip>(Clip{"click"}));
  assets.Add<Clip>("coin", std::make_shared<Clip>(Clip{"coin"}));
  std::string error;
  // The pool is matched by position, not by enum value: slot 0 is Click, slot 1 Coin, slot 2
  // Alias, and the absent slot 3 is Boom. The null leaves the Coin slot empty, so the coin clip
  // sits under Alias.
  ASSERT_TRUE(table->LoadFromJson(nlohmann::json::parse(R"({"pool": ["click", null, "coin"]})"), error)) << error;
  EXPECT_EQ(table->PoolSize(), 4);  // a short saved list gains empty slots
  EXPECT_EQ(table->GetItem(Sfx::Click)->name, "click");
  EXPECT_EQ(table->GetItem(Sfx::Coin)->name, "coin");  // both names look up the later slot
  EXPECT_FALSE(table->HasItem(Sfx::Boom));
  EXPECT_EQ(table->GetItem(Sfx::None), nullptr);
  EXPECT_FALSE(Table::IsValidEnum(Sfx::None));
  EXPECT_EQ(table->GetItem(-1), nullptr);
  // The name nope is not in the asset directory, so loading fails as a whole.
  EXPECT_FALSE(table->LoadFromJson(nlohmann::json::parse(R"({"pool": ["nope"]})"), error));
  EXPECT_EQ(table->GetItem(Sfx::Click)->name, "click");  // a bad file loses nothing

  // Shares the key enum with the first table but holds another item type, which sets up the
  // conflict checked through the manager below.
  auto second = std::make_shared<AssetDictionary<Sfx, std::string>>();
  // Added under the common interface because the manager's list mixes tables with different item
  // types.
  assets.Add<IAssetDictionary>("SfxTable", table);
  assets.Add<IAssetDictionary>("SfxTable2", second);
  eng::GameObject* root = Build(R"({"name": "Registry", "components": [
      {"type": "AssetDictionaryManager", "assetDictionaries": ["SfxTable", "SfxTable2"]}]})");
  auto* mgr = AssetDictionaryManager::Instance();
  // The shared instance is the component that the template has just created.
  ASSERT_EQ(mgr, root->GetComponent<AssetDictionaryManager>());
  EXPECT_EQ((mgr->GetItem<Sfx, Clip>(Sfx::Click)->name), "click");
  // The search picks a table by its enum alone. It stops at the one holding Clip, so asking for a
  // string gives null and the second table is not tried.
  EXPECT_EQ((mgr->GetItem<Sfx, std::string>(Sfx::Click)), nullptr);  // the first table of Sfx wins
  EXPECT_TRUE(mgr->HasDictionary<Sfx>());
  EXPECT_FALSE(mgr->HasDictionary<Other>());

  // Holds only the enum value and finds the asset through the manager, so changing the enum
  // changes the result.
  AssetReference<Sfx, Clip> ref(Sfx::Coin);
  EXPECT_EQ(ref.Value()->name, "coin");
  ref.SetEnum(Sfx::Click);
  EXPECT_EQ(ref.Value()->name, "click");
  // A direct null still switches the reference to direct mode: it is invalid, but it does not fall
  // back to the enum.
  ref.SetDirect(nullptr);
  EXPECT_FALSE(ref.IsValid());
  EXPECT_TRUE(ref.IsDirect());
  // With the manager gone, a reference by enum has nothing to search. Reading its value then
  // throws instead of giving null.
  eng::Object::DestroyImmediate(root);
  AssetReference<Sfx, Clip> orphan(Sfx::Click);
  EXPECT_THROW(orphan.Value(), std::logic_error);
}

}  // namespace
