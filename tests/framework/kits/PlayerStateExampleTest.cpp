// The hierarchical state machine's worked example, a grounded/airborne player tree with colour
// activities, built on the kit and driven tick by tick. The scene pieces it touches that the
// engine does not have yet (a renderer with its own material) are small stand-ins here.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/kits/HierarchicalStateMachine.h"
#include "support/HeadlessWorld.h"

namespace {

namespace H = PELDA_RS::DesignPatterns::HierarchicalStateMachine;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
struct Material {
  Color color;
};
// The renderer's own material instance, as the example's colour activity recolours it.
class MaterialRenderer : public eng::Component {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool WantsUpdate() const override { return false; }
};

struct PlayerContext {
  eng::Vector3 move{0.f};
  eng::Vector3 velocity{0.f};
  bool grounded = false;
  float moveSpeed = 6.f;
  float accel = 40.f;
  float jumpSpeed = 7.f;
  bool jumpPressed = false;
  eng::Animator* anim = nullptr;
  MaterialRenderer* renderer = nullptr;
};

std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

class ColorPhaseActivity : public H::Activity {
 public:
  explicit ColorPhaseActivity(MaterialRenderer* renderer)
      : material_(renderer ? renderer->material : nullptr) {}
  Color enterColor{1, 0, 0, 1};
  Color exitColor{1, 0.92156863f, 0.015686275f, 1};

  eng::Task<void> ActivateAsync(eng::CancellationToken) override {
    if (Mode() != H::ActivityMode::Inactive || !material_) co_return;
    SetMode(H::ActivityMode::Activating);
    material_->color = enterColor;
    SetMode(H::ActivityMode::Active);
  }
  eng::Task<void> DeactivateAsync(eng::CancellationToken) override {
    if (Mode() != H::ActivityMode::Active || !material_) co_return;
    SetMode(H::ActivityMode::Deactivating);
    material_->color = exitColor;
    SetMode(H::ActivityMode::Inactive);
  }

 private:
  std::shared_ptr<Material> material_;
};

class PlayerRoot;

class Idle : public H::State {
 public:
  Idle(H::State* parent, PlayerContext& c) : H::State(nullptr, parent), ctx(c) {}
  PlayerContext& ctx;
  H::State* GetTransition() override;
  void OnEnter() override {
    Note("enter Idle");
    ctx.velocity.x = 0.f;
  }
  void OnExit() override { Note("exit Idle"); }
};

class Move : public H::State {
 public:
  Move(H::State* parent, PlayerContext& c) : H::State(nullptr, parent), ctx(c) {}
  PlayerContext& ctx;
  H::State* GetTransition() override;
  void OnEnter() override { Note("enter Move"); }
  void OnExit() override { Note("exit Move"); }
  void OnUpdate(float deltaTime) override {
    const float target = ctx.move.x * ctx.moveSpeed;
    const float step = ctx.accel * deltaTime;
    const float diff = target - ctx.velocity.x;
    ctx.velocity.x = std::fabs(diff) <= step ? target : ctx.velocity.x + (diff > 0 ? step : -step);
  }
};

class Grounded : public H::State {
 public:
  Grounded(H::State* parent, PlayerContext& c) : H::State(nullptr, parent), ctx(c), idle(this, c), move(this, c) {
    auto color = std::make_shared<ColorPhaseActivity>(c.renderer);
    color->enterColor = Color{1, 0.92156863f, 0.015686275f, 1};
    Add(color);
  }
  PlayerContext& ctx;
  Idle idle;
  Move move;
  H::State* GetInitialState() override { return &idle; }
  H::State* GetTransition() override;
  void OnEnter() override { Note("enter Grounded"); }
  void OnExit() override { Note("exit Grounded"); }
};

class Airborne : public H::State {
 public:
  Airborne(H::State* parent, PlayerContext& c) : H::State(nullptr, parent), ctx(c) {
    auto color = std::make_shared<ColorPhaseActivity>(c.renderer);
    color->enterColor = Color{1, 0, 0, 1};
    Add(color);
  }
  PlayerContext& ctx;
  H::State* GetTransition() override;
  void OnEnter() override { Note("enter Airborne"); }
  void OnExit() override { Note("exit Airborne"); }
};

class PlayerRoot : public H::State {
 public:
  explicit PlayerRoot(PlayerContext& c) : H::State(nullptr, nullptr), ctx(c), grounded(this, c), airborne(this, c) {}
  PlayerContext& ctx;
  Grounded grounded;
  Airborne airborne;
  H::State* GetInitialState() override { return &grounded; }
  H::State* GetTransition() override { return ctx.grounded ? nullptr : &airborne; }
  void OnEnter() override { Note("enter PlayerRoot"); }
};

PlayerRoot& RootOf(H::State* s) {
  while (s->Parent) s = s->Parent;
  return static_cast<PlayerRoot&>(*s);
}
H::State* Idle::GetTransition() { return std::fabs(ctx.move.x) > 0.01f ? &RootOf(this).grounded.move : nullptr; }
H::State* Move::GetTransition() {
  if (!ctx.grounded) return &RootOf(this).airborne;
  return std::fabs(ctx.move.x) <= 0.01f ? &RootOf(this).grounded.idle : nullptr;
}
H::State* Grounded::GetTransition() {
  if (ctx.jumpPressed) {
    ctx.jumpPressed = false;
    return &RootOf(this).airborne;
  }
  return ctx.grounded ? nullptr : &RootOf(this).airborne;
}
H::State* Airborne::GetTransition() { return ctx.grounded ? &RootOf(this).grounded : nullptr; }

// Builds the tree at creation; nothing in it ticks the machine (the host does).
class PlayerStateDriver : public eng::Component {
 public:
  PlayerContext ctx;
  eng::Transform* groundCheck = nullptr;
  float groundRadius = 0.2f;
  bool drawGizmos = true;
  std::unique_ptr<PlayerRoot> root;
  std::unique_ptr<H::StateMachine> machine;

  void Awake() override {
    ctx.anim = GetComponentInChildren<eng::Animator>();
    ctx.renderer = GetComponent<MaterialRenderer>();
    root = std::make_unique<PlayerRoot>(ctx);
    machine = H::StateMachineBuilder(root.get()).Build();
    if (groundCheck == nullptr) {
      eng::GameObject* probe = eng::GameObject::Create("groundCheck");
      probe->transform()->SetParent(transform(), false);
      const auto* collider = GetComponent<eng::Collider>();
      const float y = collider ? 0.01f - collider->bounds().extents.y : -0.5f;
      probe->transform()->SetLocalPosition(eng::Vector3(0.f, y, 0.f));
      groundCheck = probe->transform();
    }
  }
  bool WantsUpdate() const override { return false; }

  // "PlayerRoot > Grounded > Idle": the type names of a state's path from the root.
  static std::string StatePath(H::State* s) {
    std::vector<H::State*> path = s->PathToRoot();
    std::string out;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      if (!out.empty()) out += " > ";
      out += TypeName(**it);
    }
    return out;
  }

 private:
  static std::string TypeName(const H::State& s) {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(s).name();
    std::free(raw);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
};

const Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const Color kRed{1, 0, 0, 1};

class PlayerStateExampleTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gJournal = &journal;
    player = eng::GameObject::Create("Player");
    renderer = player->AddComponent<MaterialRenderer>();
    eng::GameObject* model = eng::GameObject::Create("Model");
    model->transform()->SetParent(player->transform(), false);
    animator = model->AddComponent<eng::Animator>();
  }
  void TearDown() override {
    gJournal = nullptr;
    HeadlessWorld::TearDown();
  }
  PlayerStateDriver* MakeDriver() {
    driver = player->AddComponent<PlayerStateDriver>();
    return driver;
  }
  std::string Leaf() const { return PlayerStateDriver::StatePath(driver->root->Leaf()); }
  // Ticks until the machine is idle again (no phase running), at most `limit` ticks.
  int Settle(int limit = 10) {
    int n = 0;
    do {
      driver->machine->Tick(1.f / 60.f);
      ++n;
    } while (driver->machine->Sequencer.Transitioning() && n < limit);
    return n;
  }

  std::vector<std::string> journal;
  eng::GameObject* player = nullptr;
  MaterialRenderer* renderer = nullptr;
  eng::Animator* animator = nullptr;
  PlayerStateDriver* driver = nullptr;
};

TEST_F(PlayerStateExampleTest, TheDriverBuildsTheTreeAndAGroundProbeAtCreation) {
  eng::BoxCollider* box = player->AddComponent<eng::BoxCollider>();
  box->size = eng::Vector3(1.f, 2.f, 1.f);
  MakeDriver();
  ASSERT_NE(driver->machine, nullptr);
  EXPECT_EQ(driver->ctx.anim, animator);  // the first animator among its children
  EXPECT_EQ(driver->ctx.renderer, renderer);
  EXPECT_EQ(driver->root->grounded.idle.Machine, driver->machine.get());  // wired by the builder
  EXPECT_EQ(driver->root->airborne.Machine, driver->machine.get());
  ASSERT_NE(driver->groundCheck, nullptr);
  EXPECT_EQ(driver->groundCheck->gameObject()->name(), "groundCheck");
  EXPECT_EQ(driver->groundCheck->parent(), player->transform());
  EXPECT_NEAR(driver->groundCheck->localPosition().y, 0.01f - 1.f, 1e-6f);
  EXPECT_TRUE(journal.empty());  // built, not started: nothing ticks it yet

  // Without a collider the probe sits half a unit down.
  eng::GameObject* other = eng::GameObject::Create("Other");
  PlayerStateDriver* plain = other->AddComponent<PlayerStateDriver>();
  EXPECT_NEAR(plain->groundCheck->localPosition().y, -0.5f, 1e-6f);
}

TEST_F(PlayerStateExampleTest, WalkingJumpingAndLandingFollowTheTreeWithItsColours) {
  MakeDriver();
  driver->ctx.grounded = true;
  driver->ctx.velocity.x = 3.f;
  driver->machine->Tick(1.f / 60.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter PlayerRoot", "enter Grounded", "enter Idle"}));
  EXPECT_EQ(Leaf(), "PlayerRoot > Grounded > Idle");
  EXPECT_EQ(driver->ctx.velocity.x, 0.f);  // Idle stops the player
  EXPECT_EQ(renderer->material->color, Color{});  // start enters without activities

  // Walk: Idle -> Move, one tick per phase (no activities on either).
  journal.clear();
  driver->ctx.move.x = 1.f;
  EXPECT_EQ(Settle(), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "enter Move"}));
  EXPECT_EQ(Leaf(), "PlayerRoot > Grounded > Move");
  // Move accelerates by accel x dt towards move.x x moveSpeed, then holds it.
  driver->machine->Tick(0.05f);
  EXPECT_FLOAT_EQ(driver->ctx.velocity.x, 2.f);
  driver->machine->Tick(0.1f);
  EXPECT_FLOAT_EQ(driver->ctx.velocity.x, 6.f);
  driver->machine->Tick(0.1f);
  EXPECT_FLOAT_EQ(driver->ctx.velocity.x, 6.f);

  // Jump: Grounded's transition (it clears the press) exits Move and Grounded; Airborne's
  // colour comes on in the enter phase.
  journal.clear();
  driver->ctx.jumpPressed = true;
  Settle();
  EXPECT_FALSE(driver->ctx.jumpPressed);
  EXPECT_EQ(journal, (std::vector<std::string>{"exit Move", "exit Grounded", "enter Airborne"}));
  EXPECT_EQ(Leaf(), "PlayerRoot > Airborne");
  EXPECT_EQ(renderer->material->color, kRed);

  // Land: Airborne's colour goes off (exit colour) before Grounded's comes on.
  journal.clear();
  driver->ctx.grounded = true;
  driver->machine->Tick(1.f / 60.f);  // request: the exit phase deactivates Airborne's colour
  EXPECT_EQ(renderer->material->color, kYellow);
  Settle();
  // Grounded is entered with its initial child, whatever was active when it was left.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit Airborne", "enter Grounded", "enter Idle"}));
  EXPECT_EQ(renderer->material->color, kYellow);
  EXPECT_EQ(driver->root->grounded.Activities()[0]->Mode(), H::ActivityMode::Active);
  EXPECT_EQ(driver->root->airborne.Activities()[0]->Mode(), H::ActivityMode::Inactive);
}

TEST_F(PlayerStateExampleTest, FallingIsTheRootsTransitionAndExitsNothing) {
  MakeDriver();
  driver->ctx.grounded = true;
  driver->machine->Tick(1.f / 60.f);
  journal.clear();
  // Off the ground: the root is asked first, and its target is its own descendant, so the
  // grounded branch is replaced without OnExit.
  driver->ctx.grounded = false;
  Settle();
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Airborne"}));
  EXPECT_EQ(Leaf(), "PlayerRoot > Airborne");
  EXPECT_EQ(renderer->material->color, kRed);
  // While still falling the root asks for Airborne again on every tick the tree is updated;
  // each such transition enters it again with nothing left to activate.
  journal.clear();
  Settle();
  Settle();
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Airborne", "enter Airborne"}));
  EXPECT_EQ(driver->root->airborne.Activities()[0]->Mode(), H::ActivityMode::Active);
  EXPECT_EQ(renderer->material->color, kRed);
}

}  // namespace
