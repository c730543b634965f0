/*
 * Exercises the template and cloning side of the reflection system: JSON is parsed into a
 * Template, Instantiate turns that into live objects, and Instantiate on a live object copies its
 * tree. Tests follow one path: load or build a tree, instantiate it, then check references, poses,
 * hook order or error text. The fixtures supply the world: one reads named templates from the test
 * assets, a second adds a hand-built tree for cloning, a third registers extra types before any
 * JSON names them. Hook order is observed through one shared journal, so a test clears it just
 * before the call it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "support/ReflectTestTypes.h"

using namespace eng;
using testing_support::HookJournal;
using testing_support::Probe;

namespace {

class TemplateTest : public testing_support::AssetsWorld {
 protected:
  // Follows a slash-separated path below g and gives nullptr when a step is absent, which lets
  // tests assert that a node does not exist. Tests that chain a member access onto the result rely
  // on the path being there.
  static GameObject* Child(GameObject* g, const char* path) {
    Transform* t = g->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

// A template stores references as paths, and each instance has to bind them to its own nodes. Two
// instances are made from one template because a reference bound once and then shared would look
// right on the first and point into the wrong tree on the second.
TEST_F(TemplateTest, LoadParsesOnceAndInstancesResolveReferencesIntoThemselves) {
  std::string error;
  auto t = Template::Load("Turret", &error);
  ASSERT_TRUE(t) << error;
  // Pointer equality, not equal content: the second load must hand back the same parsed object
  // while t is held.
  EXPECT_EQ(Template::Load("Turret").get(), t.get());
  EXPECT_EQ(t->nodeCount(), 4u);

  GameObject* a = Instantiate(*t);
  GameObject* b = Instantiate(*t);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Turret(Clone)");
  // The same checks run on both instances. Base's probe refers up to the root's probe and sideways
  // to Barrel, so references are covered in directions other than downwards, including a cycle
  // between the two probes.
  for (GameObject* g : {a, b}) {
    auto* p = g->GetComponent<Probe>();
    auto* base = Child(g, "Base")->GetComponent<Probe>();
    EXPECT_EQ(p->Target.Get(), Child(g, "Barrel/Tip"));
    EXPECT_EQ(p->Buddy.Get(), base);
    EXPECT_EQ(p->Mount.Get(), Child(g, "Base")->transform());
    ASSERT_EQ(p->Waypoints.size(), 4u);
    EXPECT_EQ(p->Waypoints[2].Get(), Child(g, "Barrel/Tip")->transform());
    EXPECT_EQ(p->Waypoints[3].Get(), g->transform());
    EXPECT_EQ(base->Buddy.Get(), p);
    EXPECT_EQ(base->Target.Get(), Child(g, "Barrel"));
    EXPECT_EQ(p->Mode, testing_support::FireMode::Burst);
    EXPECT_EQ(p->Price.Amount, 3);
    EXPECT_EQ(p->Price.Currency, "Gem");
    EXPECT_FALSE(base->enabled());
    EXPECT_FALSE(Child(g, "Barrel")->activeSelf());
    EXPECT_EQ(Child(g, "Barrel/Tip")->layer, 5);
    EXPECT_EQ(Child(g, "Barrel/Tip")->tag, "Muzzle");
  }
  // There is no parent here, so the template's local pose is also the world pose. Position and
  // angle are compared with a tolerance because the rotation passes through floating-point
  // conversion.
  const Vector3 pos = a->transform()->position();
  EXPECT_NEAR(pos.x, 1.f, 1e-5f);
  EXPECT_NEAR(pos.z, 3.f, 1e-5f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(a->transform()->localScale(), Vector3(2.f));
  // Tip is 2 forward of the turret in local space, scaled by 2 and turned 90 degrees: +x.
  EXPECT_NEAR(Child(a, "Barrel/Tip")->transform()->position().x, 1.f + 4.f, 1e-4f);
}

// Hooks may read fields and follow references to other nodes, so fields must be filled and the
// tree finished before the first hook runs. OnValidate goes over the whole tree before the first
// Awake; interleaving the two per node would let one node wake beside a node not yet validated.
TEST_F(TemplateTest, FieldsAndValidationComeBeforeAwakeOverTheWholeTree) {
  auto t = Template::Load("Turret");
  ASSERT_TRUE(t);
  HookJournal().clear();
  GameObject* g = Instantiate(*t);
  // Each instance: every OnValidate, then Awake/OnEnable in tree order; the disabled Base
  // probe wakes but is not enabled.
  EXPECT_EQ(HookJournal(), (std::vector<std::string>{"Turret(Clone).OnValidate", "Base.OnValidate",
                                                      "Turret(Clone).Awake", "Turret(Clone).OnEnable", "Base.Awake"}));
  auto* p = g->GetComponent<Probe>();
  // The probe recorded these values inside its hooks. Reading Speed now would show 4.5 even if it
  // had been assigned after OnValidate, so the recorded copy is what proves the order.
  EXPECT_FLOAT_EQ(p->speedSeenInValidate, 4.5f);
  EXPECT_TRUE(p->targetSeenInAwake);
  // One frame runs. The last entry belongs to the root's probe because Base's probe is disabled
  // and gets no Update after it.
  Step();
  EXPECT_EQ(HookJournal().back(), "Turret(Clone).Update");
}

// Validation belongs to construction and runs even under an inactive parent, while Awake and
// OnEnable wait until the object becomes active in the hierarchy. Activating the holder then wakes
// the waiting tree, and Base's Awake comes last since its disabled probe has no OnEnable to
// follow.
TEST_F(TemplateTest, InstantiateUnderAnInactiveParentWaitsForActivation) {
  auto t = Template::Load("Turret");
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  HookJournal().clear();
  GameObject* g = Instantiate(*t, holder->transform());
  EXPECT_EQ(g->transform()->parent(), holder->transform());
  EXPECT_EQ(HookJournal(), (std::vector<std::string>{"Turret(Clone).OnValidate", "Base.OnValidate"}));
  holder->SetActive(true);
  EXPECT_EQ(HookJournal().back(), "Base.Awake");
  // The local pose is the template's under a parent.
  EXPECT_EQ(g->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(TemplateTest, InstantiateAtAPoseSetsTheWorldPoseBeforeAwake) {
  // Captures the position as seen from inside Awake. The zero default differs from the expected
  // pose, so the test also fails if Awake does not run.
  struct PoseAtAwake : Component {
    Vector3 seen{0.f};
    void Awake() override { seen = transform()->position(); }
  };
  // JSON finds component types by their registered name, so registration must come before the
  // template naming this type is parsed.
  RegisterComponent<PoseAtAwake>("PoseAtAwake");
  auto t = Template::FromJson(OrderedJson::parse(R"({"name": "P", "components": [{"type": "PoseAtAwake"}]})"), "mem");
  ASSERT_TRUE(t);
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  // The given position is in world space even with a parent. With the parent at (10, 0, 0) and a
  // target of (3, 4, 5), the local position becomes (3 - 10, 4, 5) = (-7, 4, 5).
  GameObject* g = Instantiate(*t, Vector3(3, 4, 5), kIdentityRotation, parent->transform());
  EXPECT_EQ(g->GetComponent<PoseAtAwake>()->seen, Vector3(3, 4, 5));
  EXPECT_EQ(g->transform()->localPosition(), Vector3(-7, 4, 5));
}

// A node made from another template starts with that template's values, and the outer node
// replaces just what it states: name, position and active state here. The outer node can also add
// components and children, as Right does with a Door and Extra. References inside each spliced
// copy stay inside that copy.
TEST_F(TemplateTest, NestedTemplatesTakeTheOuterNodesSettings) {
  std::string error;
  auto t = Template::Load("Battery", &error);
  ASSERT_TRUE(t) << error;
  // The battery's root, two turrets of four nodes each, and the one Extra node under the right
  // turret: 10 in all.
  EXPECT_EQ(t->nodeCount(), 1u + 4u + 4u + 1u);
  GameObject* g = Instantiate(*t);
  GameObject* left = Child(g, "Left");
  GameObject* right = Child(g, "Right");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->transform()->localPosition(), Vector3(-5, 0, 0));
  EXPECT_EQ(left->transform()->localScale(), Vector3(2.f));  // kept from the inner template
  EXPECT_FALSE(right->activeSelf());
  EXPECT_NE(right->GetComponent<testing_support::Door>(), nullptr);
  EXPECT_NE(Child(g, "Right/Extra"), nullptr);
  EXPECT_EQ(left->GetComponent<Probe>()->Target.Get(), Child(g, "Left/Barrel/Tip"));
  EXPECT_EQ(right->GetComponent<Probe>()->Target.Get(), Child(g, "Right/Barrel/Tip"));
}

TEST_F(TemplateTest, LoadErrorsNameTheFileAndTheNodeAndField) {
  // One malformed input with the text its error has to contain. The text is matched as a
  // substring, so a message may carry more around it.
  struct Case {
    const char* json;
    const char* expected;
  };
  // Two location styles appear. A problem in a node's structure is given with dots, as in
  // R.components[0].type, while a bad component field is given as node path, colon, type and
  // field, as in R/K:Probe.Mode. Reference errors are raised at parse time as well, so a path to a
  // missing node, out of the template or to a node without the wanted component stops the load
  // instead of yielding a null reference later.
  const Case cases[] = {
      {R"({"name": "R", "components": [{"type": "Nope"}]})", "mem.json: R.components[0].type: unknown component type 'Nope'"},
      {R"({"name": "R", "components": [{"Speed": 1}]})", "mem.json: R.components[0].type: a component needs a \"type\""},
      {R"({"name": "R", "components": [{"type": "Probe", "Sped": 1}]})", "mem.json: R:Probe.Sped: unknown field"},
      {R"({"name": "R", "components": [{"type": "Probe", "Speed": "x"}]})", "mem.json: R:Probe.Speed: expected a number"},
      {R"({"name": "R", "children": [{"name": "K", "components": [{"type": "Probe", "Mode": "Fast"}]}]})",
       "mem.json: R/K:Probe.Mode: unknown name 'Fast' (expected one of: Single, Burst, Auto)"},
      {R"({"name": "R", "components": [{"type": "Probe", "Target": "Missing"}]})",
       "mem.json: R:Probe.Target: no node 'Missing' for path 'Missing'"},
      {R"({"name": "R", "components": [{"type": "Probe", "Target": "../Outside"}]})",
       "mem.json: R:Probe.Target: path '../Outside' leaves the template"},
      {R"({"name": "R", "children": [{"name": "K"}], "components": [{"type": "Probe", "Buddy": "K"}]})",
       "mem.json: R:Probe.Buddy: the node at 'K' has no component of the expected type"},
      {R"({"name": "R", "components": [{"type": "Probe", "Waypoints": ["."], "Mount": 4}]})",
       "mem.json: R:Probe.Mount: expected a node path or null"},
      {R"({"name": "R", "colour": 1})", "mem.json: R.colour: unknown node field"},
      {R"({"name": "R", "transform": {"positon": [0, 0, 0]}})", "mem.json: R.transform.positon: unknown transform field"},
      {R"({"name": "R", "transformType": "Probe"})", "mem.json: R.transformType: 'Probe' is not a registered transform type"},
      {R"({"name": "R", "children": {}})", "mem.json: R.children: expected an array"},
      {R"({"name": "R", "children": [{"template": "NoSuchTemplate"}]})", "cannot load template 'NoSuchTemplate'"},
      {R"([])", "mem.json: a node must be an object"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The second argument is no file to open, just the label that starts the messages. The JSON is
    // streamed on failure because every case shares this one line.
    EXPECT_EQ(Template::FromJson(OrderedJson::parse(c.json), "mem.json", &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  -> " << error;
  }
}

// Overrides stack: HotTurret changes Turret, and Wall changes HotTurret again. At each level the
// fields an override names win and the others fall through. The root's Speed goes from 4.5 in
// Turret to 9 in HotTurret and is still 9 inside Wall, which does not mention it.
TEST_F(TemplateTest, OverridesSetTheFieldsOfTheSplicedTemplatesNodes) {
  std::string error;
  auto hot = Template::Load("HotTurret", &error);
  ASSERT_TRUE(hot) << error;
  // One level further: a template made of HotTurret overrides again, and keeps the rest.
  auto outer = Template::FromJson(OrderedJson::parse(R"({"name": "Wall", "children": [
      {"template": "HotTurret", "name": "Left",
       "overrides": {"Base": {"components": [{"type": "Probe", "Speed": 7}]}, "Barrel/Tip": {"layer": 2}}}]})"),
                                  "mem.json", &error);
  ASSERT_TRUE(outer) << error;

  GameObject* g = Instantiate(*hot);
  GameObject* w = Instantiate(*outer);
  ASSERT_TRUE(g && w);
  GameObject* left = Child(w, "Left");
  ASSERT_TRUE(left);
  // g is HotTurret itself and left is HotTurret spliced into Wall, so what Wall leaves alone must
  // match in both. Where they differ, Base's Speed and Tip's layer, is checked after the loop.
  for (GameObject* root : {g, left}) {
    // Still one probe per node: the override set fields, it did not add a component.
    ASSERT_EQ(root->GetComponents<Probe>().size(), 1u);
    ASSERT_EQ(Child(root, "Base")->GetComponents<Probe>().size(), 1u);
    auto* p = root->GetComponent<Probe>();
    auto* base = Child(root, "Base")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p->Speed, 9.f);
    EXPECT_EQ(p->Target.Get(), Child(root, "Base"));  // the override's reference, seen from its node
    EXPECT_EQ(p->Buddy.Get(), base);                  // fields the override leaves keep the template's values
    EXPECT_EQ(p->Price.Amount, 3);
    // Turret has this probe disabled and Barrel inactive, so these two lines show that overrides
    // reach enabled and active flags too, not just reflected fields.
    EXPECT_TRUE(base->enabled());
    EXPECT_EQ(base->Target.Get(), Child(root, "Barrel"));
    EXPECT_TRUE(Child(root, "Barrel")->activeSelf());
    EXPECT_EQ(Child(root, "Barrel")->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(Child(root, "Barrel/Tip")->tag, "Hot");
    ASSERT_NE(Child(root, "Barrel/Tip/Flame"), nullptr);
    EXPECT_NE(Child(root, "Barrel/Tip/Flame")->GetComponent<testing_support::Door>(), nullptr);
  }
  // Wall's override is the sole difference between the two: Base's Speed is 2 without it and 7
  // with it, and Tip's layer is 5 without it and 2 with it.
  EXPECT_FLOAT_EQ(Child(g, "Base")->GetComponent<Probe>()->Speed, 2.f);
  EXPECT_FLOAT_EQ(Child(left, "Base")->GetComponent<Probe>()->Speed, 7.f);
  EXPECT_EQ(Child(g, "Barrel/Tip")->layer, 5);
  EXPECT_EQ(Child(left, "Barrel/Tip")->layer, 2);

  // The spliced templates themselves are untouched.
  GameObject* plain = Instantiate(*Template::Load("Turret"));
  // Loaded templates are shared, so applying an override in place would leak into later users of
  // Turret. A fresh instance still having 4.5, a disabled Base probe and no Flame shows that
  // splicing worked on a copy.
  EXPECT_FLOAT_EQ(plain->GetComponent<Probe>()->Speed, 4.5f);
  EXPECT_FALSE(Child(plain, "Base")->GetComponent<Probe>()->enabled());
  EXPECT_EQ(Child(plain, "Barrel/Tip/Flame"), nullptr);
  EXPECT_EQ(Template::Load("HotTurret")->nodeCount(), hot->nodeCount());
  EXPECT_FLOAT_EQ(Instantiate(*hot)->GetComponent<Probe>()->Speed, 9.f);
}

TEST_F(TemplateTest, OverrideErrorsNameTheFileAndThePath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // An error in the shape of an override is located by its key, as in T.overrides.Base.name. A bad
  // field value inside an accepted override is located by the node it lands on, as in
  // T/Base:Probe.Speed, and references resolve from that node: "../Nope" on Base looks for a
  // sibling under T. The last case shows that an override can set a component but not add one,
  // judged per node: Battery's Right has a Door, yet Left does not, so Left is refused.
  const Case cases[] = {
      {R"({"name": "R", "children": [{"template": "Turret", "components": [{"type": "Probe"}]}]})",
       "mem.json: R/Turret.components[0].type: 'Probe' is already on this node from template 'Turret'"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Nope": {}}})",
       "mem.json: T.overrides.Nope: no node 'Nope' for override path 'Nope'"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Barrel/Tip/Deep": {}}})",
       "mem.json: T.overrides.Barrel/Tip/Deep: no node 'Deep' for override path 'Barrel/Tip/Deep'"},
      {R"({"template": "Turret", "name": "T", "overrides": {"../Base": {}}})",
       "mem.json: T.overrides.../Base: an override path names nodes below the template's root"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Barrel": {"components": [{"type": "Door"}]}}})",
       "mem.json: T.overrides.Barrel.components[0].type: the node has no 'Door' to override"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Base": {"components": [{"type": "Probe", "Speed": "x"}]}}})",
       "mem.json: T/Base:Probe.Speed: expected a number"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Base": {"components": [{"type": "Probe", "Target": "../Nope"}]}}})",
       "mem.json: T/Base:Probe.Target: no node 'Nope' for path '../Nope'"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Base": {"name": "X"}}})",
       "mem.json: T.overrides.Base.name: an override cannot rename a node"},
      {R"({"template": "Turret", "name": "T", "overrides": {"Base": {"colour": 1}}})",
       "mem.json: T.overrides.Base.colour: unknown override field"},
      {R"({"template": "Turret", "name": "T", "overrides": []})", "mem.json: T.overrides: expected an object of node paths"},
      {R"({"name": "R", "overrides": {}})", "mem.json: R.overrides: only a node made from a template takes overrides"},
      {R"({"name": "R", "children": [{"template": "Battery", "overrides": {"Left": {"components": [{"type": "Door"}]}}}]})",
       "mem.json: R/Battery.overrides.Left.components[0].type: the node has no 'Door' to override"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Template::FromJson(OrderedJson::parse(c.json), "mem.json", &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  -> " << error;
  }
  // A kind the template does not have is a new component, as before.
  std::string error;
  auto ok = Template::FromJson(
      OrderedJson::parse(R"({"template": "Turret", "name": "T", "components": [{"type": "Door"}]})"), "mem.json", &error);
  ASSERT_TRUE(ok) << error;
  GameObject* g = Instantiate(*ok);
  EXPECT_NE(g->GetComponent<testing_support::Door>(), nullptr);
  EXPECT_EQ(g->GetComponents<Probe>().size(), 1u);
}

// A template that includes itself has to be caught while loading, since splicing it in would never
// end. Both failures return null and put the reason in the error string, naming the template or
// its file.
TEST_F(TemplateTest, FileErrorsAreReportedAndNothingIsCached) {
  std::string error;
  EXPECT_EQ(Template::Load("SelfLoop", &error), nullptr);
  EXPECT_NE(error.find("template 'SelfLoop' includes itself"), std::string::npos) << error;
  EXPECT_EQ(Template::Load("DoesNotExist", &error), nullptr);
  EXPECT_NE(error.find("DoesNotExist.json: cannot open the file"), std::string::npos) << error;
}

// A tree built by code: Root (Probe) > Arm (Probe, Door) > Hand; plus Outside.
class CloneTest : public TemplateTest {
 protected:
  // Sets up each kind of reference cloning must tell apart: inside the tree (Target, Buddy, the
  // first waypoint, the Door call) and outside it (Mount, the second waypoint, the SetActive
  // call). Arm's probe points back up to the root's probe, which counts as inside when Root is
  // cloned and outside when only Arm is. Arm's world position comes out as (5, 0, 0) + (0, 1, 0) =
  // (5, 1, 0).
  void SetUp() override {
    TemplateTest::SetUp();
    outside = GameObject::Create("Outside");
    root = GameObject::Create("Root");
    root->transform()->SetPosition({5, 0, 0});
    arm = GameObject::Create("Arm", root->transform());
    arm->transform()->SetLocalPosition({0, 1, 0});
    hand = GameObject::Create("Hand", arm->transform());
    hand->SetActive(false);
    rootProbe = root->AddComponent<Probe>();
    armProbe = arm->AddComponent<Probe>();
    arm->AddComponent<testing_support::Door>();
    rootProbe->Target = hand;
    rootProbe->Buddy = armProbe;
    rootProbe->Mount = outside->transform();
    rootProbe->Waypoints = {Ref<Transform>(arm->transform()), Ref<Transform>(outside->transform())};
    rootProbe->Speed = 9;
    armProbe->Buddy = rootProbe;
    armProbe->SetEnabled(false);
    // A fatal failure here keeps the test body from running, so no test goes on with a half-wired
    // event.
    ASSERT_TRUE(rootProbe->OnFire.AddCall(arm->GetComponent<testing_support::Door>(), "Open"));
    ASSERT_TRUE(rootProbe->OnFire.AddCall(outside, "SetActive", CallArg::Bool(false)));
  }
  // Plain pointers into the scene, set afresh by SetUp for each test; the fixture does not delete
  // them.
  GameObject *outside, *root, *arm, *hand;
  Probe *rootProbe, *armProbe;
};

// References to nodes of the copied tree are moved to the matching nodes of the copy, and the
// others are kept as they are. Event targets follow the same rule. Plain state such as Speed, the
// enabled and active flags and the pose is copied unchanged.
TEST_F(CloneTest, ReferencesInsideTheCloneMoveWithItAndOutsideOnesStay) {
  GameObject* c = Instantiate(root);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "Root(Clone)");
  GameObject* cArm = c->transform()->Find("Arm")->gameObject();
  GameObject* cHand = c->transform()->Find("Arm/Hand")->gameObject();
  auto* p = c->GetComponent<Probe>();
  auto* ap = cArm->GetComponent<Probe>();
  EXPECT_NE(p, rootProbe);
  EXPECT_EQ(p->Target.Get(), cHand);
  EXPECT_EQ(p->Buddy.Get(), ap);
  EXPECT_EQ(ap->Buddy.Get(), p);
  EXPECT_EQ(p->Mount.Get(), outside->transform());
  EXPECT_EQ(p->Waypoints[0].Get(), cArm->transform());
  EXPECT_EQ(p->Waypoints[1].Get(), outside->transform());
  EXPECT_FLOAT_EQ(p->Speed, 9.f);
  EXPECT_FALSE(ap->enabled());
  EXPECT_FALSE(cHand->activeSelf());
  EXPECT_EQ(cArm->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(c->transform()->position(), Vector3(5, 0, 0));

  // The cloned event calls the clone's door, and the original outside object.
  p->OnFire.Invoke();
  // Both doors are inspected because a call left bound to the original would still succeed, just
  // on the wrong object.
  EXPECT_EQ(cArm->GetComponent<testing_support::Door>()->calls, (std::vector<std::string>{"Open"}));
  EXPECT_TRUE(arm->GetComponent<testing_support::Door>()->calls.empty());
  EXPECT_FALSE(outside->activeSelf());
  // The original is untouched.
  EXPECT_EQ(rootProbe->Target.Get(), hand);
}

// With no parent given, the clone keeps the world pose, so Arm's copy stands at (5, 1, 0) although
// its local position was (0, 1, 0). With a parent given, the local pose is kept instead: (0, 1, 0)
// under P, wherever P stands.
TEST_F(CloneTest, CloningAChildKeepsItsWorldPoseOrTheLocalPoseUnderAParent) {
  GameObject* free = Instantiate(arm);
  EXPECT_EQ(free->transform()->parent(), nullptr);
  EXPECT_EQ(free->transform()->position(), Vector3(5, 1, 0));
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({0, 0, 10});
  GameObject* under = Instantiate(arm, parent->transform());
  EXPECT_EQ(under->transform()->localPosition(), Vector3(0, 1, 0));
  // The clone's probe points back to the original root: it is outside the cloned tree.
  EXPECT_EQ(under->GetComponent<Probe>()->Buddy.Get(), rootProbe);
}

// The whole object carrying the component is cloned, and the caller gets the copy's counterpart of
// the component passed in.
TEST_F(CloneTest, CloningByComponentReturnsTheMatchingComponent) {
  Probe* p = Instantiate(armProbe);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, armProbe);
  EXPECT_EQ(p->gameObject()->name(), "Arm(Clone)");
}

// Cloning creates components through the registry, so a type that was never registered cannot be
// copied. The clone is still made with its other components, and exactly one error is logged so
// the gap is noticed.
TEST_F(CloneTest, UnregisteredComponentsAreLeftOutLoudly) {
  struct Unlisted : Component {};
  root->AddComponent<Unlisted>();
  std::vector<std::string> errors;
  // The watcher writes into errors by reference, so it is removed before that vector goes out of
  // scope. No ASSERT stands between adding and removing it, since an early return there would
  // leave it installed.
  const int w = Log::AddWatcher([&](LogLevel l, std::string_view m) {
    if (l == LogLevel::Error) errors.emplace_back(m);
  });
  GameObject* c = Instantiate(root);
  Log::RemoveWatcher(w);
  EXPECT_EQ(c->GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(c->GetComponent<Probe>(), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is not registered; the clone lacks it"), std::string::npos);
}

// Clones keep the hook order of template instances: validation across the tree, then waking in
// tree order. Arm has no OnEnable because its probe was disabled in the original, and the disabled
// state is in place before the hooks run.
TEST_F(CloneTest, CloneWakesAfterTheWholeTreeIsCopied) {
  HookJournal().clear();
  GameObject* c = Instantiate(root);
  EXPECT_EQ(HookJournal(), (std::vector<std::string>{"Root(Clone).OnValidate", "Arm.OnValidate",
                                                      "Root(Clone).Awake", "Root(Clone).OnEnable", "Arm.Awake"}));
  EXPECT_TRUE(c->GetComponent<Probe>()->targetSeenInAwake);
}

// An object created from OnDestroy during an unload would land in a scene that is going away, so
// both forms of Instantiate return null then.
TEST_F(TemplateTest, NothingIsInstantiatedWhileTheSceneUnloads) {
  struct SpawnOnDestroy : Component {
    std::shared_ptr<const Template> t;
    GameObject* fromTemplate = reinterpret_cast<GameObject*>(1);
    GameObject* fromClone = reinterpret_cast<GameObject*>(1);
    GameObject** out1 = nullptr;
    GameObject** out2 = nullptr;
    void OnDestroy() override {
      *out1 = Instantiate(*t);
      *out2 = Instantiate(gameObject());
    }
  };
  // A non-null marker that is compared but never dereferenced. Starting from nullptr would let the
  // test pass even if OnDestroy had not run. The results go to locals because the component itself
  // is gone by the time they are checked.
  GameObject* a = reinterpret_cast<GameObject*>(1);
  GameObject* b = reinterpret_cast<GameObject*>(1);
  auto t = Template::Load("Turret");
  SpawnOnDestroy* s = GameObject::Create("S")->AddComponent<SpawnOnDestroy>();
  s->t = t;
  s->out1 = &a;
  s->out2 = &b;
  SceneManager::LoadScene("Second");  // single: the first scene unloads
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

// OnDisable runs here as part of destroying G, and it tries to add children to the very transform
// being destroyed. Both the template and the clone form must refuse with null.
TEST_F(TemplateTest, NothingIsInstantiatedUnderAnObjectBeingDestroyed) {
  struct Respawn : Component {
    std::shared_ptr<const Template> t;
    GameObject* original = nullptr;
    std::vector<GameObject*> made;
    void OnDisable() override {
      made.push_back(Instantiate(*t, transform()));
      made.push_back(Instantiate(original, transform()));
    }
  };
  GameObject* g = GameObject::Create("G");
  Respawn* r = g->AddComponent<Respawn>();
  r->t = Template::Load("Turret");
  r->original = GameObject::Create("Original");
  std::vector<GameObject*> made;
  // r is destroyed along with G, so its results are copied out while it still exists. The callback
  // has to run after OnDisable, otherwise the copy would be empty and the comparison with two
  // nulls would fail.
  r->AddDestroyCallback([&] { made = r->made; });
  Object::DestroyImmediate(g);
  EXPECT_EQ(made, (std::vector<GameObject*>{nullptr, nullptr}));
  // Original is the one root left: G is gone, and neither refused call left a stray object in the
  // scene.
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

}  // namespace

namespace {

// A transform subclass with fields of its own, standing where a rect transform would.
class SizedTransform : public Transform {
 public:
  // The default of (1, 1) differs from the (3, 4) used in the JSON, so a field that was skipped on
  // load or on cloning shows up.
  Vector2 Size{1.f, 1.f};
  Ref<GameObject> Anchor;
  ENG_FIELDS(SizedTransform, Size, Anchor)
};

// Holds a template by name in a reflected field; the reference is turned into a loaded template
// when Get is called.
struct Spawns : Component {
  AssetRef<Template> Prefab;
  ENG_FIELDS(Spawns, Prefab)
};

// Registers the two types by name before each test body, since parsing looks up "transformType"
// and "type" in the registry. Transforms have a registration call of their own, which is what lets
// the parser tell them from ordinary components.
class TemplateTypesTest : public testing_support::AssetsWorld {
 protected:
  void SetUp() override {
    AssetsWorld::SetUp();
    RegisterTransform<SizedTransform>("SizedTransform");
    RegisterComponent<Spawns>("Spawns");
  }
};

// A registered transform type replaces the plain transform of its node instead of sitting beside
// it, and its fields share the "transform" object with the built-in ones such as position. Cloning
// has to recreate the same derived type; a plain Transform in the copy would lose Size and Anchor.
TEST_F(TemplateTypesTest, ATransformTypeFillsTheTransformSlotWithItsFieldsAndSurvivesCloning) {
  std::string error;
  auto t = Template::FromJson(OrderedJson::parse(R"({"name": "Card",
      "transformType": "SizedTransform",
      "transform": {"position": [1, 0, 0], "Size": [3, 4], "Anchor": "Icon"},
      "children": [{"name": "Icon"}]})"),
                              "card.json", &error);
  ASSERT_TRUE(t) << error;
  GameObject* g = Instantiate(*t);
  auto* st = dynamic_cast<SizedTransform*>(g->transform());
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Size, Vector2(3, 4));
  EXPECT_EQ(st->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(st->Anchor.Get(), g->transform()->Find("Icon")->gameObject());
  // Lookup by component type finds the very object in the transform slot, so there is no second
  // SizedTransform on the node.
  EXPECT_EQ(g->GetComponent<SizedTransform>(), st);

  GameObject* c = Instantiate(g);
  auto* ct = dynamic_cast<SizedTransform*>(c->transform());
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->Size, Vector2(3, 4));
  EXPECT_EQ(ct->Anchor.Get(), c->transform()->Find("Icon")->gameObject());

  // With a transform type set, an unknown key is reported as a field of that type. Listing the
  // type under "components" is refused as well, because a node has a single transform slot.
  EXPECT_EQ(Template::FromJson(OrderedJson::parse(R"({"name": "X", "transformType": "SizedTransform",
      "transform": {"Sise": [1, 1]}})"), "card.json", &error), nullptr);
  EXPECT_NE(error.find("card.json: X:SizedTransform.Sise: unknown field"), std::string::npos) << error;
  EXPECT_EQ(Template::FromJson(OrderedJson::parse(R"({"name": "X", "components": [{"type": "SizedTransform"}]})"),
                               "card.json", &error), nullptr);
  EXPECT_NE(error.find("is a transform type"), std::string::npos) << error;
}

// The name in the JSON is kept as written, and Get resolves it through the same cache as Load,
// hence the equal pointers. A name without a file and a reference that was never set both give a
// null result; for the missing file the error names it.
TEST_F(TemplateTypesTest, AnAssetReferenceByNameLoadsTheTemplateItNames) {
  auto t = Template::FromJson(OrderedJson::parse(R"({"name": "S", "components": [{"type": "Spawns", "Prefab": "Turret"}]})"),
                              "s.json");
  ASSERT_TRUE(t);
  auto s = Instantiate(*t)->GetComponent<Spawns>();
  EXPECT_EQ(s->Prefab.name(), "Turret");
  auto prefab = s->Prefab.Get();
  ASSERT_TRUE(prefab);
  EXPECT_EQ(prefab.get(), Template::Load("Turret").get());
  EXPECT_EQ(Instantiate(*prefab)->name(), "Turret(Clone)");
  std::string error;
  EXPECT_FALSE(AssetRef<Template>("Nope").Get(&error));
  EXPECT_NE(error.find("Nope.json: cannot open the file"), std::string::npos) << error;
  EXPECT_FALSE(AssetRef<Template>().Get(&error));
}

}  // namespace

namespace {

// Template names come from data files (a scene, a template's "template", a configuration or a
// downloaded file): they are read from the templates folder and may reach the rest of the
// assets, but no file outside them.
TEST_F(TemplateTest, NamesFromDataStayInsideTheAssetsFolder) {
  // Despite the variable's name, this is the path of a real template in the templates folder. It
  // is refused for its form, being a path with an extension and not a name, even though the file
  // lies inside the assets.
  const std::string outside = (Application::assetsPath() / "templates" / "Turret.json").string();
  // Names resolve from the templates folder, one level below the assets root, so a single ".." is
  // allowed and a second one leaves. The last entry counts the same way: Turret, back to
  // templates, up to assets, then out.
  const char* names[] = {"../../Outside", "../../etc/passwd", "/etc/passwd", "Turret/../../../Outside"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Template::PathOfName(name).has_value());
    std::string error;
    EXPECT_EQ(Template::Load(name, &error), nullptr);
    EXPECT_NE(error.find("leaves the assets folder"), std::string::npos) << error;
  }
  // A path is not a name: data cannot name a file, absolute or not.
  for (const std::string& name : {outside, std::string("../Outside.json"), std::string("Turret.json")}) {
    // The same rule is checked at three entries: PathOfName, LoadNamed and a "template" key inside
    // JSON. "../Outside.json" would stay within the assets, so it is the extension that rules it
    // out.
    SCOPED_TRACE(name);
    EXPECT_FALSE(Template::PathOfName(name).has_value());
    std::string error;
    EXPECT_EQ(Template::LoadNamed(name, &error), nullptr);
    EXPECT_NE(error.find("not a name inside the assets folder"), std::string::npos) << error;
    auto spliced = Template::FromJson(OrderedJson::parse(R"({"template": ")" + name + R"("})"), "mem.json", &error);
    EXPECT_EQ(spliced, nullptr);
    EXPECT_NE(error.find("not a name inside the assets folder"), std::string::npos) << error;
  }
  // Names inside, a climb that stays inside included, still load.
  EXPECT_NE(Template::LoadNamed("Turret"), nullptr);
  // Different spellings of one template must normalise to one path, so that they mean the same
  // file. The ".json" extension is added by PathOfName, as the ui/Bar case shows.
  EXPECT_EQ(*Template::PathOfName("sub/../Turret"), *Template::PathOfName("Turret"));
  EXPECT_EQ(*Template::PathOfName("../templates/Turret"), *Template::PathOfName("Turret"));
  EXPECT_EQ(*Template::PathOfName("../ui/Bar"), Application::assetsPath() / "ui" / "Bar.json");
}

}  // namespace
