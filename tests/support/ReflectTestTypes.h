#pragma once
// Components, hook journal and assets folder shared by the reflection and lifecycle tests.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldTable.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

// Every hook a Probe (or subclass) sees, as "<object>.<Hook>", in call order.
std::vector<std::string>& HookJournal();

enum class FireMode { Single, Burst, Auto };
ENG_ENUM_TABLE(FireMode, Single, Burst, Auto)

struct Cost {
  int Amount = 0;
  std::string Currency = "Cash";
  ENG_FIELDS(Cost, Amount, Currency)
};

class Probe : public eng::Component {
 public:
  float Speed = 0.f;
  eng::Ref<eng::GameObject> Target;
  eng::Ref<Probe> Buddy;
  eng::Ref<eng::Transform> Mount;
  std::vector<eng::Ref<eng::Transform>> Waypoints;
  FireMode Mode = FireMode::Single;
  Cost Price;
  eng::ConfiguredEvent<> OnFire;
  static void Fields(eng::FieldTable<Probe>& t) {
    ENG_FIELD_LIST(t, Speed, Target, Buddy, Mount, Waypoints, Mode, Price, OnFire);
  }

  // Net OnEnable minus OnDisable: 1 while enabled, 0 while not; anything else is a fault.
  int enableBalance = 0;
  float speedSeenInValidate = -1.f;
  bool targetSeenInAwake = false;

  void OnValidate() override {
    speedSeenInValidate = Speed;
    Note("OnValidate");
  }
  void Awake() override {
    targetSeenInAwake = Target.Get() != nullptr;
    Note("Awake");
  }
  void OnEnable() override {
    ++enableBalance;
    Note("OnEnable");
  }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override {
    --enableBalance;
    Note("OnDisable");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { HookJournal().push_back(gameObject()->name() + "." + hook); }
};

// Records the calls configured events make.
class Door : public eng::Component {
 public:
  std::vector<std::string> calls;
  bool WantsUpdate() const override { return false; }
  void Open() { calls.push_back("Open"); }
  void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
  void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
  void Label(const std::string& s) { calls.push_back("Label " + s); }
  void Link(eng::GameObject* g) { calls.push_back(std::string("Link ") + (g ? g->name() : "null")); }
  void LinkProbe(Probe* p) { calls.push_back(std::string("LinkProbe ") + (p ? p->gameObject()->name() : "null")); }
};

class Button : public eng::Component {
 public:
  eng::ConfiguredEvent<> OnClick;
  eng::ConfiguredEvent<float> OnValue;
  ENG_FIELDS(Button, OnClick, OnValue)
  bool WantsUpdate() const override { return false; }
};

// Searches by type while a tree wakes.
class Finder : public eng::Component {
 public:
  Probe* found = nullptr;
  bool foundWasAwake = true;
  void Awake() override {
    found = eng::FindFirstObjectByType<Probe>();
    foundWasAwake = found && found->HasAwoken();
    HookJournal().push_back(gameObject()->name() + ".Awake");
  }
};

// Registers the types above (idempotent).
void RegisterReflectTestTypes();

// A headless world whose assets folder is tests/engine/data/assets.
class AssetsWorld : public HeadlessWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string previousAssets_;
  bool hadAssets_ = false;
};

}  // namespace testing_support
