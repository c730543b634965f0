/*
 * Plays the states of a controller over time and writes their curves to transforms, active flags
 * and renderer property blocks. A controller named in data is resolved through a per-World library
 * and installed by SetController when the animator wakes or is first asked to play. Each Update
 * runs Advance, which steps the current and incoming states, raises events, ends a finished fade,
 * poses the targets and then looks for a transition. The playing records point into the
 * controller, so they are reset whenever it changes. Event receivers and posing can reach outside
 * code, so Advance checks a lifetime token after such steps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Renderer.h"

#include <array>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/AssetAddress.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

namespace {
// Table-driven CRC-32 in its reflected form: "123456789" gives 0xCBF43926. State lookups compare
// these values and callers may hold them, so the result must stay the same.
std::uint32_t Crc32(std::string_view s) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : s) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}
}  // namespace

// The cast keeps the bits, so hashes from 0x80000000 up come out negative: 0xCBF43926 becomes
// -873187034.
std::int32_t Animator::StringToHash(std::string_view name) { return static_cast<std::int32_t>(Crc32(name)); }

bool AnimatorStateInfo::IsName(std::string_view name) const { return shortNameHash == Animator::StringToHash(name); }

namespace {
// The controllers data names, each read once per World.
class AnimatorControllerLibrary : public WorldService {
 public:
  explicit AnimatorControllerLibrary(World&) {}
  std::shared_ptr<const AnimatorController> Get(const std::string& name, std::string& error) {
    // Only controllers that loaded are stored, so a name that failed is tried again on the next
    // request.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    if (!IsAssetAddress(name)) {
      error = "'" + name + "' is not an animator controller name";
      return nullptr;
    }
    const auto path = Application::assetsPath() / "anim" / (name + ".json");
    OrderedJson j;
    if (!ReadJsonFile(path, j, error)) return nullptr;
    // Goes through text because FromJson takes the plain json type. Array order survives, which
    // matters since transitions are tried in that order.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(j.dump()), error);
    if (!controller) {
      error = path.string() + ": " + error;
      return nullptr;
    }
    if (controller->name.empty()) controller->name = name;
    loaded_.emplace(name, controller);
    return controller;
  }

 private:
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};
}  // namespace

// In data the asset is only its name: Read resolves the name to the shared controller, Write gives
// back the name, and Copy shares the same controller.
template <>
struct FieldCodec<AnimatorControllerAsset> {
  template <typename J>
  static void Read(const J& j, AnimatorControllerAsset& a, ReadContext& ctx) {
    if (j.is_null()) {
      a = {};
      return;
    }
    if (!j.is_string()) ctx.Fail("expected the name of an animator controller, got " + JsonTypeName(j));
    std::string name = j.template get<std::string>();
    if (name.empty()) {
      a = {};
      return;
    }
    std::string error;
    auto controller = World::Current().Service<AnimatorControllerLibrary>().Get(name, error);
    if (!controller) ctx.Fail(error);
    a.name = std::move(name);
    a.controller = std::move(controller);
  }
  static OrderedJson Write(const AnimatorControllerAsset& a, const WriteContext&) { return a.name; }
  static void Copy(const AnimatorControllerAsset& from, AnimatorControllerAsset& to, const CopyContext&) { to = from; }
};

void Animator::Fields(FieldTable<Animator>& t) {
  t.Field("controller", &Animator::controllerAsset);
  t.Field("speed", &Animator::speed);
}

void Animator::Awake() { SetUpNamedController(); }

// Called from Awake and also from Play and CrossFadeInFixedTime. When a play request came first,
// Awake finds controller_ set and does not restart the state already chosen.
void Animator::SetUpNamedController() {
  if (!controller_ && controllerAsset.controller) SetController(controllerAsset.controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Both records hold raw pointers into the previous controller, which the assignment above may
  // have freed.
  current_ = next_ = Playing{};
  params_.clear();
  triggers_.clear();
  if (!controller_) return;
  // Triggers start unset whatever their default says. Int and bool values share the float map, so
  // integers are exact up to 16777216.
  for (auto& p : controller_->parameters) {
    if (p.type == AnimatorParameterType::Trigger) triggers_[p.name] = false;
    else params_[p.name] = p.defaultValue;
  }
  if (!controller_->defaultState.empty()) current_ = Start(StringToHash(controller_->defaultState), 0.f);
}

// Builds a record without touching what is playing; the caller installs it. An unknown state comes
// back with valid false. normalizedTime counts cycles: 0.5 of a 2 second clip starts at 1 second,
// and a state with no clip counts a cycle as one second.
Animator::Playing Animator::Start(std::int32_t hash, float normalizedTime) const {
  Playing p;
  if (!controller_) return p;
  const AnimatorStateDef* s = controller_->FindState(hash);
  if (!s) return p;
  p.valid = true;
  p.state = s;
  p.clip = s->clip.empty() ? nullptr : controller_->FindClip(s->clip);
  p.hash = hash;
  p.time = normalizedTime * (p.clip ? p.clip->length : 1.f);
  return p;
}

bool Animator::HasState(int layer, std::int32_t stateHash) const {
  return layer == 0 && controller_ && controller_->FindState(stateHash) != nullptr;
}

void Animator::Play(std::int32_t stateHash, float normalizedTime) {
  SetUpNamedController();  // asked to play before it woke
  Playing p = Start(stateHash, normalizedTime);
  if (!p.valid) return;  // an unknown state leaves the animator as it was
  current_ = p;
  next_ = Playing{};
}

void Animator::CrossFadeInFixedTime(std::int32_t stateHash, float seconds) {
  SetUpNamedController();
  Playing p = Start(stateHash, 0.f);
  if (!p.valid) return;
  // With nothing playing there is nothing to fade from. Handling zero here also means next_ is
  // never installed with a zero fadeDuration_, which is later a divisor.
  if (seconds <= 0.f || !current_.valid) {
    current_ = p;
    next_ = Playing{};
    return;
  }
  // A fade already running gets a new target: current_ stays the source and the elapsed time
  // starts over.
  next_ = p;
  fadeDuration_ = seconds;
  fadeElapsed_ = 0.f;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  AnimatorStateInfo i;
  if (!p.valid) return i;
  i.shortNameHash = p.hash;
  i.length = p.clip ? p.clip->length : 0.f;
  // Three seconds into a 2 second looping clip gives 1.5. A state without a clip stays at 0, so
  // only an exit time of 0 can end it.
  i.normalizedTime = p.clip ? p.time / p.clip->length : 0.f;
  i.speed = p.state->speed;
  i.loop = p.clip && p.clip->loop;
  return i;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return layer == 0 ? Info(current_) : AnimatorStateInfo{}; }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return layer == 0 ? Info(next_) : AnimatorStateInfo{}; }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> out;
  if (layer != 0 || !current_.valid || !current_.clip) return out;
  // The outgoing clip's share of the fade: 0.05 seconds into a 0.25 second fade it is 0.8. The
  // incoming clip is not listed.
  const float w = next_.valid ? 1.f - fadeElapsed_ / fadeDuration_ : 1.f;
  out.push_back(AnimatorClipInfo{current_.clip, w});
  return out;
}

// Stays set until ResetTrigger or a transition uses it up. A name the controller does not declare
// gets an entry too.
void Animator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }
bool Animator::GetTrigger(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.f : it->second;
}

// Collects the events first and calls receivers afterwards. For a looping 2 second clip with an
// event at 0.5, a step from 1.8 to 2.6 covers cycles 0 and 1; the event falls at 0.5 and 2.5, and
// only 2.5 is raised. A step that stands still or runs backwards raises nothing.
void Animator::FireEvents(const Playing& p, float from, float to) {
  if (!p.clip || p.clip->events.empty() || to <= from || gameObject() == nullptr) return;
  const float len = p.clip->length;
  // Events whose time lies in (from, to], cycle by cycle for looping clips; once for others.
  std::vector<const AnimationEvent*> fired;
  const int firstCycle = static_cast<int>(std::floor(from / len));
  const int lastCycle = p.clip->loop ? static_cast<int>(std::floor(to / len)) : 0;
  for (int cycle = std::max(0, firstCycle); cycle <= lastCycle; ++cycle) {
    for (auto& e : p.clip->events) {
      const float at = cycle * len + e.time;
      // The start is excluded so that two adjoining steps do not both raise an event on their
      // border. Time 0 is the exception, or an event at 0 would be missed when the state begins.
      if ((at > from || (from == 0.f && at == 0.f)) && at <= to) fired.push_back(&e);
    }
  }
  if (fired.empty()) return;
  const auto receivers = gameObject()->GetComponents<IAnimationEventReceiver>();
  const LifeToken life = Lifetime();
  for (const AnimationEvent* e : fired)
    for (auto* r : receivers) {
      // A receiver may destroy this animator, and the other receivers sit on the same object, so
      // this is checked before each call.
      if (life.expired()) return;
      r->OnAnimationEvent(*e);
    }
}

// The time moves before the events go out, so a receiver asking for the state sees the new time.
// It is not clamped for a one-shot clip: normalizedTime runs past 1 while ClipTime holds the pose
// at the end.
void Animator::Step(Playing& p, float dt) {
  if (!p.valid) return;
  const float before = p.time;
  p.time += dt * p.state->speed;
  if (p.clip && !p.clip->loop && before >= p.clip->length) return;  // a finished clip raises nothing more
  FireEvents(p, before, p.time);
}

// Takes the first transition that applies, in the controller's order, and at most one per call.
// During a fade none is tried, so a trigger set then waits for the fade to end.
void Animator::CheckTransitions() {
  if (!controller_ || !current_.valid || next_.valid) return;
  const AnimatorStateInfo info = Info(current_);
  for (auto& t : controller_->transitions) {
    if (t.from != "*" && StringToHash(t.from) != current_.hash) continue;
    bool go = false;
    // A transition with a trigger listens to the trigger alone; its exit time is not looked at.
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      if (it != triggers_.end() && it->second) {
        it->second = false;  // a trigger is used up by the transition it fires
        go = true;
      }
    } else if (t.exitTime >= 0 && info.normalizedTime >= t.exitTime && StringToHash(t.to) != current_.hash) {
      // The test above leaves out the state already playing, or a "*" transition would restart it
      // again and again once its exit time had passed.
      go = true;
    }
    if (go) {
      CrossFadeInFixedTime(StringToHash(t.to), t.duration);
      return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  // The animator's speed scales the states' time but not the fade, which counts plain seconds: a
  // 0.25 second fade lasts that long at speed 2 as well.
  const float dt = seconds * speed;
  const LifeToken life = Lifetime();
  Step(current_, dt);
  if (life.expired()) return;
  if (next_.valid) {
    Step(next_, dt);
    if (life.expired()) return;
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeDuration_) {
      // The whole record moves over, so the state goes on from the time it reached during the
      // fade.
      current_ = next_;
      next_ = Playing{};
    }
  }
  // This frame's pose of the state playing first: a state left at its exit time leaves the pose
  // of that time (a clip ending at its rest pose comes to rest), and the state entered draws over it.
  ApplyCurves();
  if (life.expired()) return;
  // Remembered so that the targets are posed a second time only when CheckTransitions switched
  // state or began a fade.
  const std::int32_t playing = current_.hash;
  const bool fading = next_.valid;
  CheckTransitions();
  if (life.expired()) return;
  if (current_.hash != playing || next_.valid != fading) ApplyCurves();
}

void Animator::Update() { Advance(Time::deltaTime()); }

// Records the target's pose the first time its path is asked for, which has to come before a curve
// writes to it. A path that leads nowhere is remembered too and not searched again.
Animator::Target* Animator::FindTarget(const std::string& path) {
  auto it = targets_.find(path);
  if (it != targets_.end()) return it->second.transform ? &it->second : nullptr;
  Target t;
  Transform* tr = path.empty() ? transform() : transform()->Find(path);
  if (tr) {
    t.transform = Ref<Transform>(tr);
    t.position = tr->localPosition();
    t.euler = tr->localEulerAngles();
    t.scale = tr->localScale();
  }
  // A std::map keeps its elements in place as it grows, so the Target pointers held while posing
  // stay good.
  auto& slot = targets_[path] = t;
  return slot.transform ? &slot : nullptr;
}

namespace {
// Looping time wraps: in a 2 second clip 5 becomes 1, and -0.5 becomes 1.5 because fmod keeps the
// sign.
float ClipTime(const AnimationClip& clip, float time) {
  if (clip.loop) {
    float t = std::fmod(time, clip.length);
    return t < 0.f ? t + clip.length : t;
  }
  return std::min(time, clip.length);
}
}  // namespace

void Animator::ApplyCurves() {
  const AnimationClip* a = current_.valid ? current_.clip : nullptr;
  const AnimationClip* b = next_.valid ? next_.clip : nullptr;
  if ((!a || a->curves.empty()) && (!b || b->curves.empty())) return;
  const float w = next_.valid && fadeDuration_ > 0.f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 0.f;
  const float ta = a ? ClipTime(*a, current_.time) : 0.f;
  const float tb = b ? ClipTime(*b, next_.time) : 0.f;

  struct Pose {
    Target* target;
    Vector3 position, euler, scale;
    bool moved = false, turned = false, scaled = false;
  };
  // Values are gathered per target and written at the end, so curves on x, y and z make one write.
  // Each pose starts from the recorded one: with a recorded position of (1, 2, 3) and only x
  // animated to 5, the result is (5, 2, 3).
  std::vector<Pose> poses;
  auto poseOf = [&](Target* t) -> Pose& {
    for (auto& p : poses)
      if (p.target == t) return p;
    poses.push_back({t, t->position, t->euler, t->scale});
    return poses.back();
  };
  // A channel both clips animate blends; one only one clip animates takes that clip's value.
  auto apply = [&](const AnimationCurve& c, float value) {
    Target* t = FindTarget(c.path);
    if (!t) return;
    const std::string& p = c.property;
    // Takes effect at once. Fading from 1 to 0 turns the object off at the halfway point, as 0.5
    // is not above the threshold.
    if (p == "active") {
      t->transform->gameObject()->SetActive(value > 0.5f);
      return;
    }
    if (p.rfind("material.", 0) == 0) {
      if (auto* r = t->transform->gameObject()->GetComponent<Renderer>()) {
        MaterialPropertyBlock block;
        // The block is read before it is changed so that its other properties survive the write
        // back.
        r->GetPropertyBlock(block);
        block.SetFloat(std::string_view(p).substr(9), value);
        r->SetPropertyBlock(block);
      }
      return;
    }
    Pose& pose = poseOf(t);
    // 'x', 'y' and 'z' become 0, 1 and 2. This relies on names having passed IsAnimatableProperty,
    // as does the last branch below, which takes what is left as localScale.
    const int axis = p.back() - 'x';
    if (p.rfind("localPosition", 0) == 0) {
      pose.position[axis] = value;
      pose.moved = true;
    } else if (p.rfind("localEulerAngles", 0) == 0) {
      pose.euler[axis] = value;
      pose.turned = true;
    } else {
      pose.scale[axis] = value;
      pose.scaled = true;
    }
  };
  auto find = [](const AnimationClip* clip, const AnimationCurve& like) -> const AnimationCurve* {
    if (!clip) return nullptr;
    for (const auto& c : clip->curves)
      if (c.path == like.path && c.property == like.property) return &c;
    return nullptr;
  };
  if (a)
    for (const auto& c : a->curves) {
      const AnimationCurve* other = w > 0.f ? find(b, c) : nullptr;
      float v = c.Evaluate(ta);
      // Linear blend: 2 in the outgoing clip and 6 in the incoming one give 3 at weight 0.25.
      if (other) v += (other->Evaluate(tb) - v) * w;
      apply(c, v);
    }
  if (b && w > 0.f)
    for (const auto& c : b->curves)
      if (!find(a, c)) apply(c, c.Evaluate(tb));
  // Only the parts a curve touched are written, so an object with rotation curves alone keeps the
  // position other code gave it.
  for (const auto& pose : poses) {
    Transform* tr = pose.target->transform.Get();
    if (pose.moved) tr->SetLocalPosition(pose.position);
    if (pose.turned) tr->SetLocalEulerAngles(pose.euler);
    if (pose.scaled) tr->SetLocalScale(pose.scale);
  }
}

}  // namespace eng
