// A seeded random walk over the lifecycle: every hook of a small tree may destroy (itself,
// its parent, a sibling, another root; now or at the end of the frame), activate, re-parent,
// add components, clone, load and unload scenes, add and remove event handlers, and start or
// kill tweens and tasks. Each hook checks the lifecycle rules as it runs; the driver checks
// the handles between actions. A failure names its seed: rerun one with
// DOVALETH_MONKEY_SEED=<seed>.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tween.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// What the rules say about one component, kept outside it so it outlives the component.
struct Life {
  int awakes = 0, starts = 0, destroys = 0;
  bool enabled = false;  // between OnEnable and OnDisable
};

class Monkey;

// State of one seed's run, shared through gRun by the hooks, bus handlers and driver. The random
// draws come from rng, so the order of the calls to Pick and Chance is part of what a seed
// reproduces.
struct Run {
  std::mt19937 rng;
  std::vector<std::string> violations;
  std::unordered_map<int, Life> lives;  // by instance id
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Monkey>> monkeys;
  Event<int> bus;
  std::vector<Event<int>::Id> busIds;
  std::vector<std::unique_ptr<CancellationTokenSource>> sources;
  int nesting = 0;
  int actionsThisFrame = 0;
  // Returns 0 to n - 1, as the distribution includes both ends. For n of 0 or less it returns 0
  // without drawing, so callers must check for an empty container before indexing.
  int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(int percent) { return Pick(100) < percent; }
  void Violation(std::string what) {
    // Keeps the first 20 only, so one broken rule that repeats every frame does not flood the
    // report.
    if (violations.size() < 20) violations.push_back(std::move(what));
  }
};

Run* gRun = nullptr;

Task<void> Wander(Ref<Monkey> owner, CancellationToken token, int frames);
void RandomAction(Monkey* self);

// Each hook first checks its rule, then records the new state, and calls Act last. Act may
// destroy, disable or re-enable this same component, running its other hooks nested inside this
// one, and those must find the record up to date.
class Monkey : public Component {
 public:
  float value = 0.f;

  void Awake() override {
    Life& l = Check("Awake");
    if (l.awakes++ > 0) gRun->Violation(Who() + ": Awake twice");
    Act();
  }
  void OnEnable() override {
    Life& l = Check("OnEnable");
    if (l.awakes == 0) gRun->Violation(Who() + ": OnEnable before Awake");
    if (l.enabled) gRun->Violation(Who() + ": OnEnable twice");
    l.enabled = true;
    Act();
  }
  void Start() override {
    Life& l = Check("Start");
    if (l.starts++ > 0) gRun->Violation(Who() + ": Start twice");
    if (!l.enabled) gRun->Violation(Who() + ": Start while disabled");
    Act();
  }
  void Update() override {
    Life& l = Check("Update");
    if (!l.enabled || l.starts == 0) gRun->Violation(Who() + ": Update while disabled or before Start");
    Act();
  }
  void OnDisable() override {
    Life& l = Check("OnDisable");
    if (!l.enabled) gRun->Violation(Who() + ": OnDisable without OnEnable");
    l.enabled = false;
    Act();
  }
  void OnDestroy() override {
    Life& l = Check("OnDestroy");
    if (l.enabled) gRun->Violation(Who() + ": OnDestroy before OnDisable");
    if (l.awakes == 0) gRun->Violation(Who() + ": OnDestroy without Awake");
    ++l.destroys;
    Act();
  }

  std::string Who() const { return gameObject()->name() + "#" + std::to_string(GetInstanceID()); }

 private:
  Life& Check(const char* hook) {
    // The first hook of a component creates its entry. References into an unordered_map survive
    // later insertions, so the result stays valid when other components add theirs.
    Life& l = gRun->lives[GetInstanceID()];
    if (l.destroys > 0) gRun->Violation(Who() + ": " + hook + " after OnDestroy");
    if (Generation() == 0) gRun->Violation(Who() + ": " + hook + " on an unregistered component");
    return l;
  }
  void Act() {
    // Bounds the walk: at most three actions deep, a cap per frame, and a 35 percent chance. The
    // chance is tested last, so a hook stopped by a limit draws no random number.
    if (gRun->nesting >= 3 || gRun->actionsThisFrame > 150 || !gRun->Chance(35)) return;
    ++gRun->nesting;
    ++gRun->actionsThisFrame;
    RandomAction(this);
    // The action may have destroyed this component, so only gRun is touched from here on.
    --gRun->nesting;
  }
};

// Adds 1 to the owner's value once per frame waited. It keeps a handle and resolves it again after
// each wait, because the owner may be destroyed while the task is suspended; a null result ends
// the task.
Task<void> Wander(Ref<Monkey> owner, CancellationToken token, int frames) {
  for (int i = 0; i < frames; ++i) {
    auto wait = DelayFrame(1, token);
    co_await wait;
    Monkey* m = owner.Get();
    if (m == nullptr) co_return;
    if (m->IsDestroying() || m->Generation() == 0) gRun->Violation("task resumed into a destroyed owner");
    m->value += 1.f;
  }
}

// Picks a live object in at most four tries. A dead entry is overwritten by the last one and
// popped, which prunes the list without shifting it. Null is possible even while live objects
// remain, when all four tries hit dead ones.
GameObject* AnyObject() {
  auto& v = gRun->objects;
  for (int tries = 0; tries < 4 && !v.empty(); ++tries) {
    const int i = gRun->Pick(static_cast<int>(v.size()));
    if (GameObject* g = v[static_cast<std::size_t>(i)].Get()) return g;
    v[static_cast<std::size_t>(i)] = v.back();
    v.pop_back();
  }
  return nullptr;
}

GameObject* AnyRoot() {
  GameObject* g = AnyObject();
  return g ? g->transform()->root()->gameObject() : nullptr;
}

// Records a cloned tree, parent before children, since clones do not pass through MakeObject. Null
// is accepted.
void Track(GameObject* g) {
  if (!g) return;
  gRun->objects.emplace_back(g);
  for (auto& c : g->components())
    if (auto* m = dynamic_cast<Monkey*>(c.get())) gRun->monkeys.emplace_back(m);
  for (Transform* t : g->transform()->children()) Track(t->gameObject());
}

// A handle: the new object's own Awake may destroy it (or its parent) at once.
Ref<GameObject> MakeObject(const std::string& name, Transform* parent) {
  Ref<GameObject> g = GameObject::Create(name, parent);
  if (!g) return nullptr;
  gRun->objects.push_back(g);
  // Adding the component may run its Awake, which can destroy g as well. The returned handle may
  // therefore already read null, and callers must test it before use.
  Ref<Monkey> m = g->AddComponent<Monkey>();
  if (m) gRun->monkeys.push_back(m);
  return g;
}

// Accepts null, so callers can pass a missing parent or the result of a dead handle directly.
void Destroy(Object* o, bool now) {
  if (!o) return;
  if (now)
    Object::DestroyImmediate(o);
  else
    Object::Destroy(o);
}

void RandomAction(Monkey* self) {
  Run& r = *gRun;
  GameObject* mine = self->gameObject();
  // Drawn before the switch, so every action uses this draw whether or not its case needs it.
  const bool now = r.Chance(60);
  switch (r.Pick(16)) {
    case 0: Destroy(mine, now); break;
    case 1: Destroy(mine->ParentObject(), now); break;
    case 2: {
      Transform* p = mine->transform()->parent();
      // Requires a second child, but the pick may still land on the acting object itself.
      if (p && p->childCount() > 1) Destroy(p->GetChild(r.Pick(p->childCount()))->gameObject(), now);
      break;
    }
    case 3: Destroy(AnyRoot(), now); break;
    case 4:
      if (GameObject* g = AnyObject()) g->SetActive(r.Chance(50));
      break;
    case 5:
      if (GameObject* g = AnyObject()) {
        // Null moves g to the top level. The target can also be g itself or one of its
        // descendants, so requests that would form a cycle reach SetParent too.
        GameObject* to = r.Chance(30) ? nullptr : AnyObject();
        g->transform()->SetParent(to ? to->transform() : nullptr, r.Chance(50));
      }
      break;
    case 6:
      // The limit of 80 tracked entries, dead ones not yet pruned included, keeps adding and
      // cloning from growing the tree without end.
      if (GameObject* g = AnyObject(); g && r.objects.size() < 80)
        if (Ref<Monkey> m = g->AddComponent<Monkey>()) r.monkeys.push_back(m);
      break;
    case 7:
      if (GameObject* g = AnyObject(); g && r.objects.size() < 80) Track(Instantiate(g, mine->transform()));
      break;
    case 8:
      if (r.objects.size() < 80) MakeObject("made", r.Chance(50) ? mine->transform() : nullptr);
      break;
    case 9: SceneManager::LoadScene("M" + std::to_string(r.Pick(3)), LoadSceneMode::Additive); break;
    case 10:
      // Unloads only while more than one scene is loaded, so the last one stays.
      if (SceneManager::sceneCount() > 1) SceneManager::UnloadScene(SceneManager::GetSceneAt(r.Pick(SceneManager::sceneCount()))->name());
      break;
    case 11: {
      // A handler that may remove itself or another while the bus is raised.
      Ref<Monkey> owner(self);
      // The handler needs its own id, which Add returns only after the handler is built. The
      // shared cell starts at 0 and is filled once Add returns.
      auto id = std::make_shared<Event<int>::Id>(0);
      *id = r.bus.Add([owner, id](int) {
        if (!gRun) return;
        if (gRun->Chance(30)) gRun->bus.Remove(*id);
        if (gRun->Chance(20) && !gRun->busIds.empty()) gRun->bus.Remove(gRun->busIds[static_cast<std::size_t>(gRun->Pick(static_cast<int>(gRun->busIds.size())))]);
        if (Monkey* m = owner.Get(); m && gRun->Chance(10)) Object::DestroyImmediate(m->gameObject());
      });
      r.busIds.push_back(*id);
      break;
    }
    case 12: {
      Ref<Monkey> owner(self);
      Tween t = Tween::FromTo<float>(0.f, 1.f, 0.05f, [owner](float v) {
        if (Monkey* m = owner.Get()) m->value = v;
      });
      // The tween is linked to its component, and the callback also goes through a handle instead
      // of capturing self.
      t.SetLink(self);
      if (r.Chance(30)) t.Kill(r.Chance(50));
      break;
    }
    case 13: {
      // Sources are kept until the run ends, so the cancel below can hit any task started so far,
      // including ones that have finished.
      r.sources.push_back(std::make_unique<CancellationTokenSource>());
      Task<void> task = Wander(Ref<Monkey>(self), r.sources.back()->Token(), 1 + r.Pick(4));
      task.Forget();
      if (r.Chance(40)) r.sources[static_cast<std::size_t>(r.Pick(static_cast<int>(r.sources.size())))]->Cancel();
      break;
    }
    case 14:
      if (r.monkeys.size())
        if (Monkey* m = r.monkeys[static_cast<std::size_t>(r.Pick(static_cast<int>(r.monkeys.size())))].Get())
          m->SetEnabled(r.Chance(50));
      break;
    default:
      if (r.monkeys.size())
        Destroy(r.monkeys[static_cast<std::size_t>(r.Pick(static_cast<int>(r.monkeys.size())))].Get(), now);
      break;
  }
}

// Between actions (no hook running): destroyed reads null, alive reads consistent.
void CheckHandles(const char* when) {
  for (auto& ref : gRun->monkeys) {
    Monkey* m = ref.Get();
    if (!m) continue;
    // A component that never woke gets an empty Life here. Its enabled flag is false, which must
    // agree with the component being inactive, and its 0 awakes match its 0 destroys at the end.
    const Life& l = gRun->lives[m->GetInstanceID()];
    if (l.destroys > 0) gRun->Violation(std::string(when) + ": " + m->Who() + " resolves after OnDestroy");
    if (m->IsDestroying()) gRun->Violation(std::string(when) + ": " + m->Who() + " resolves while destroyed");
    if (l.enabled != m->isActiveAndEnabled())
      gRun->Violation(std::string(when) + ": " + m->Who() + " enabled state differs from its hooks");
  }
}

// Returns the number of components that woke, so a run that did nothing shows.
int RunSeed(unsigned seed, const std::filesystem::path& profile) {
  // Declared outside the World's block because the World's end still runs OnDisable and OnDestroy,
  // which write to this record through gRun.
  Run run;
  run.rng.seed(seed);
  gRun = &run;
  {
    WorldConfig config;
    config.profile = profile;
    config.fixedStep = 1.f / 60.f;
    World world(config);
    RegisterComponent<Monkey>("Monkey");
    for (int s = 0; s < 3; ++s)
      SceneManager::RegisterScene("M" + std::to_string(s), [s](Scene&) {
        Ref<GameObject> root = MakeObject("m" + std::to_string(s), nullptr);
        if (root) MakeObject("m" + std::to_string(s) + "k", root->transform());
      });
    SceneManager::LoadScene("M0");
    for (int i = 0; i < 3; ++i) {
      Ref<GameObject> root = MakeObject("r" + std::to_string(i), nullptr);
      // The root is tested before each child, since the Awake of the previous child may have
      // destroyed it.
      for (int k = 0; k < 2 && root; ++k) {
        Ref<GameObject> kid = MakeObject("r" + std::to_string(i) + "c" + std::to_string(k), root->transform());
        if (kid && k == 0) MakeObject("leaf", kid->transform());
      }
    }
    if (Ref<GameObject> kept = MakeObject("kept", nullptr)) {
      MakeObject("keptChild", kept->transform());
      if (kept) DontDestroyOnLoad(kept);
    }
    CheckHandles("setup");
    for (int frame = 0; frame < 40; ++frame) {
      run.actionsThisFrame = 0;
      world.Step();
      run.bus.Invoke(frame);
      CheckHandles("frame");
      // Random destruction can empty the tree; topping it up keeps later frames from having
      // nothing to act on.
      if (run.objects.size() < 6) MakeObject("refill", nullptr);
      if (run.Chance(30)) {
        // Runs an action with no hook on the stack, so the same operations are also tried from
        // plain driver code.
        if (GameObject* g = AnyObject())
          if (Monkey* m = g->GetComponent<Monkey>()) RandomAction(m);
        CheckHandles("driver action");
      }
    }
    run.bus.Clear();
  }
  // The World's end destroyed everything: every awoken component saw OnDestroy exactly once.
  for (auto& [id, l] : run.lives)
    if (l.awakes != l.destroys) run.Violation("#" + std::to_string(id) + ": awakes " + std::to_string(l.awakes) +
                                              ", destroys " + std::to_string(l.destroys));
  // These handles outlive the World on purpose: each must read null after it.
  for (auto& ref : run.monkeys)
    if (ref.Get()) run.Violation("a handle resolves after its World ended");
  gRun = nullptr;
  for (const auto& v : run.violations) ADD_FAILURE() << "seed " << seed << ": " << v;
  int woke = 0;
  for (auto& [id, l] : run.lives) woke += l.awakes;
  return woke;
}

TEST(LifecycleMonkeyTest, RandomHookActionsKeepTheLifecycleRules) {
  testing_support::TempDir dir;
  std::vector<unsigned> seeds = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
  // A seed from the environment replaces the whole list. Otherwise the twelve fixed seeds run,
  // followed by one new random seed.
  if (const char* env = std::getenv("DOVALETH_MONKEY_SEED"); env && *env) {
    seeds = {static_cast<unsigned>(std::strtoul(env, nullptr, 10))};
  } else {
    seeds.push_back(std::random_device{}());
  }
  for (unsigned seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int woke = RunSeed(seed, dir.path());
    std::printf("seed %u: %d components woke\n", seed, woke);
    EXPECT_GT(woke, 5);  // the starting tree has 16 objects, some die as they wake
    // Stops at the first failing seed, so the seed printed last is the one to rerun.
    if (HasFailure()) {
      std::fprintf(stderr, "lifecycle monkey failed with seed %u (DOVALETH_MONKEY_SEED=%u)\n", seed, seed);
      break;
    }
  }
}

}  // namespace
