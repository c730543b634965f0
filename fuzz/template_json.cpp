// Feeds arbitrary text to the template and scene readers: it must be refused with an error
// text, or give a tree that instantiates, clones and is destroyed cleanly.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Template.h"

namespace {

// The values start below zero and leave a gap, so numbers such as 0 or 2 match no member.
enum class Mood : std::int8_t { Calm = -1, Angry = 3 };
ENG_ENUM_TABLE(Mood, Calm, Angry)

struct Inner {
  std::int8_t Small = 0;
  std::optional<double> Maybe;
  ENG_FIELDS(Inner, Small, Maybe)
};

// Gathers many field kinds in one component: number, text, enum, rotation, references, containers
// and a configured event.
struct Node : eng::Component {
  float Speed = 0;
  std::string Label;
  Mood Feeling = Mood::Calm;
  eng::Quaternion Turn{1, 0, 0, 0};
  eng::Ref<eng::GameObject> Target;
  eng::Ref<Node> Peer;
  std::vector<eng::Ref<eng::Transform>> Path;
  std::map<std::string, Inner> Table;
  eng::ConfiguredEvent<int> OnHit;
  ENG_FIELDS(Node, Speed, Label, Feeling, Turn, Target, Peer, Path, Table, OnHit)
  void Count(int n) { hits += n; }
  // Not in the field list, so only Count changes it.
  int hits = 0;
};

// Built on the first call and shared by every later input, so the component and method are
// registered just once.
eng::World& TheWorld() {
  static std::unique_ptr<eng::World> world = [] {
    eng::WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-fuzz-template";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<eng::ManualClock>();
    auto w = std::make_unique<eng::World>(cfg);
    eng::RegisterComponent<Node>("Node");
    eng::RegisterMethod<Node>("Count", &Node::Count);
    eng::Log::SetLevel(eng::LogLevel::Off);
    return w;
  }();
  return *world;
}

void Exercise(const std::shared_ptr<const eng::Template>& t, const std::string& error) {
  if (!t) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }
  eng::GameObject* a = eng::Instantiate(*t);
  if (!a) std::abort();
  // Cloned from the live object, not from the template, to exercise the second way of
  // instantiating.
  eng::GameObject* b = eng::Instantiate(a);
  if (!b) std::abort();
  for (auto* n : b->GetComponentsInChildren<Node>(true)) n->OnHit.Invoke(1);
  // The source goes first, so the clone must be able to outlive it.
  eng::Object::DestroyImmediate(a);
  eng::Object::DestroyImmediate(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Node must be registered before any template that names it is read.
  TheWorld();
  // With exceptions turned off, malformed JSON comes back as a discarded value.
  eng::OrderedJson j = eng::OrderedJson::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::string error;
  Exercise(eng::Template::FromJson(j, "fuzz", &error), error);
  // Cleared so that a message left by the template reader cannot pass for the scene reader's
  // reason.
  error.clear();
  auto scene = eng::Template::SceneFromJson(j, "fuzz", &error);
  if (!scene && error.empty()) std::abort();
  if (scene) {
    std::string buildError;
    eng::BuildScope scope;
    // A scene the reader accepted has to build; a failure here counts as a finding.
    if (!eng::BuildSceneObjects(*scene, buildError)) std::abort();
  }
  // The World outlives this call, so leftover root objects would otherwise pile up and make one
  // input's result depend on earlier ones.
  for (auto* g : eng::SceneManager::GetActiveScene()->GetRootGameObjects()) eng::Object::DestroyImmediate(g);
  return 0;
}
