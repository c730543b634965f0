#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace {
// Main thread only.
std::unordered_map<std::uint32_t, TweenManager*>& BySerialMap() {
  static std::unordered_map<std::uint32_t, TweenManager*> m;
  return m;
}
std::unordered_map<const World*, TweenManager*>& ByWorldMap() {
  static std::unordered_map<const World*, TweenManager*> m;
  return m;
}
std::uint32_t gNextSerial = 1;
}  // namespace

TweenManager::TweenManager(World& world) : world_(world), serial_(gNextSerial++) {
  BySerialMap()[serial_] = this;
  ByWorldMap()[&world] = this;
  hook_ = world.AddFrameHook(FramePhase::Tweens, [this] {
    if (autoUpdate_) Update(world_.time().delta, world_.time().unscaledDelta);
  });
}

TweenManager::~TweenManager() {
  tearingDown_ = true;
  world_.RemoveFrameHook(hook_);
  BySerialMap().erase(serial_);
  ByWorldMap().erase(&world_);
  slots_.Clear();
}

TweenManager* TweenManager::Current() {
  World* w = World::CurrentOrNull();
  if (w == nullptr) return nullptr;
  auto& m = ByWorldMap();
  auto it = m.find(w);
  if (it != m.end()) return it->second;
  if (w->quitting()) return nullptr;
  return &w->Service<TweenManager>();
}

TweenManager* TweenManager::BySerial(std::uint32_t serial) {
  auto& m = BySerialMap();
  auto it = m.find(serial);
  return it == m.end() ? nullptr : it->second;
}

void TweenManager::Adopt(std::unique_ptr<detail::TweenNode> node) {
  detail::TweenNode* raw = node.get();
  std::uint32_t generation = 0;
  const std::uint32_t slot = slots_.Add(std::move(node), generation);
  raw->slot = slot;
  raw->generation = generation;
  roots_.push_back(RootEntry{slot, generation});
  // Kills without steps (stepping turned off) must not grow the list without bound.
  if (roots_.size() > 64 && roots_.size() > 2 * slots_.liveCount()) CompactRoots();
}

detail::TweenNode* TweenManager::RootAt(std::size_t i) const {
  const RootEntry& r = roots_[i];
  const auto* node = slots_.Find(r.slot, r.generation);
  if (!node || !*node || (*node)->killed || (*node)->parent) return nullptr;
  return node->get();
}

void TweenManager::CompactRoots() {
  std::size_t w = 0;
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (RootAt(i) != nullptr) roots_[w++] = roots_[i];
  roots_.resize(w);
}

detail::TweenNode* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  const auto* node = slots_.Find(slot, generation);
  if (!node || !*node || (*node)->killed) return nullptr;
  return node->get();
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (std::size_t i = 0; i < roots_.size(); ++i) n += RootAt(i) != nullptr;
  return n;
}

void TweenManager::Update(float delta, float unscaledDelta) {
  Enter();
  if (busy_ == 1) CompactRoots();  // once per step, not per kill
  const std::size_t n = roots_.size();  // tweens made meanwhile start next step
  for (std::size_t i = 0; i < n; ++i) {
    if (detail::TweenNode* node = RootAt(i)) StepRoot(node, delta, unscaledDelta);
  }
  Leave();
}

void TweenManager::StepRoot(detail::TweenNode* node, float delta, float unscaledDelta) {
  if (node->OwnerGone()) {
    KillTree(node);
    return;
  }
  if (node->paused) return;
  node->elapsed += node->ignoreTimeScale ? unscaledDelta : delta;
  // Nothing is written while the delay runs.
  if (node->elapsed < node->delay) return;
  node->GotoActive(node->elapsed - node->delay);
  if (node->completed && node->autoKill && !node->killed) KillTree(node);
}

void TweenManager::Kill(detail::TweenNode* node, bool complete) {
  Enter();
  if (!node->killed) {
    if (complete) node->GotoEnd(false);
    KillTree(node);
  }
  Leave();
}

void TweenManager::Complete(detail::TweenNode* node) {
  Enter();
  if (!node->killed) {
    node->GotoEnd(true);
    KillTree(node);
  }
  Leave();
}

void TweenManager::Goto(detail::TweenNode* node, float seconds) {
  Enter();
  if (!node->killed) {
    node->elapsed = node->delay + std::max(0.f, seconds);
    node->GotoActive(std::max(0.f, seconds));
    if (node->completed && node->autoKill && !node->killed && !node->parent) KillTree(node);
  }
  Leave();
}

void TweenManager::Bind(detail::TweenNode* node, const Object* owner) { Link(node, node->owner, owner); }

void TweenManager::BindTarget(detail::TweenNode* node, const Object* target) { Link(node, node->target, target); }

void TweenManager::Link(detail::TweenNode* node, detail::TweenNode::LifeLink& link, const Object* object) {
  // A new link replaces the old one of its kind: nothing is left on the previous object.
  Unlink(link);
  link.set = true;
  if (object == nullptr || object->IsDestroying()) {
    link.life.reset();  // expired: killed at its next step
    return;
  }
  link.life = object->Lifetime();
  link.slot = object->Slot();
  link.generation = object->Generation();
  const std::uint32_t serial = serial_, slot = node->slot, generation = node->generation;
  // Killed while the object still exists, so OnKill may still look at it.
  link.callback = const_cast<Object*>(object)->AddDestroyCallback([serial, slot, generation] {
    if (TweenManager* m = BySerial(serial))
      if (detail::TweenNode* n = m->Resolve(slot, generation)) m->Kill(n, false);
  });
}

void TweenManager::KillTree(detail::TweenNode* node) {
  if (node->killed) return;
  node->killed = true;
  if (auto* seq = dynamic_cast<detail::SequenceNode*>(node)) {
    for (auto& it : seq->items)
      if (it.node) KillTree(it.node);
  }
  Unlink(node);
  // Inside a live sequence a killed tween stays allocated (the sequence skips it) until the
  // sequence goes.
  if (node->parent == nullptr) dead_.push_back(node);
  if (node->onKill && !tearingDown_) {
    auto fn = std::move(node->onKill);
    node->onKill = nullptr;
    fn();
  }
}

void TweenManager::Unlink(detail::TweenNode* node) {
  Unlink(node->owner);
  Unlink(node->target);
}

void TweenManager::Unlink(detail::TweenNode::LifeLink& link) {
  if (link.callback != 0) {
    if (!link.life.expired())
      if (Object* o = ResolveObject(link.slot, link.generation)) o->RemoveDestroyCallback(link.callback);
    link.callback = 0;
  }
  link.life.reset();
  link.set = false;
}

void TweenManager::Leave() {
  if (--busy_ == 0 && !dead_.empty()) FreeDead();
}

void TweenManager::FreeDead() {
  ++busy_;
  // Swapped, not moved: both lists keep their room, so steady play frees without allocating.
  freeing_.swap(dead_);
  for (auto* n : freeing_) Free(n);
  freeing_.clear();
  --busy_;
}

void TweenManager::Free(detail::TweenNode* node) {
  if (auto* seq = dynamic_cast<detail::SequenceNode*>(node)) {
    for (auto& it : seq->items)
      if (it.node) Free(it.node);
  }
  std::unique_ptr<detail::TweenNode> hold;  // freed when this returns, its slot already free
  slots_.Take(node->slot, node->generation, hold);
}

void TweenManager::KillAll(bool complete) {
  Enter();
  const std::size_t n = roots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenNode* node = RootAt(i);
    if (node == nullptr) continue;
    if (complete) node->GotoEnd(false);
    KillTree(node);
  }
  Leave();
}

}  // namespace eng
