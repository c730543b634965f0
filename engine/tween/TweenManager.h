#pragma once
// Owns every tween of a World and steps them once per frame at FramePhase::Tweens (after
// Update, before LateUpdate). Tests can stop the automatic stepping and step by hand.
//
// When the World goes away, tweens still alive are dropped without callbacks: the objects
// they would talk about are gone by then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SlotTable.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"

namespace eng {

class TweenManager : public WorldService {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  // The current World's manager (made on first use); null without a World.
  static TweenManager* Current();
  // The manager a handle was made by, if it still exists.
  static TweenManager* BySerial(std::uint32_t serial);
  std::uint32_t serial() const { return serial_; }

  // One step: scaled tweens advance by `delta`, the others by `unscaledDelta`.
  void Update(float delta, float unscaledDelta);
  // False: the frame loop no longer steps tweens (only Update does).
  void SetAutoUpdate(bool on) { autoUpdate_ = on; }

  // Live tweens and sequences (not counting those inside sequences).
  int ActiveCount() const;
  // Kills every tween; `complete` jumps each to its end first (no completion callbacks).
  void KillAll(bool complete = false);

  // ---- for the handles
  template <typename N>
  N* Create() {
    auto node = std::make_unique<N>();
    N* raw = node.get();
    Adopt(std::move(node));
    return raw;
  }
  detail::TweenNode* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  void Kill(detail::TweenNode* node, bool complete);
  void Complete(detail::TweenNode* node);
  void Goto(detail::TweenNode* node, float seconds);
  // The owner link (replaced by each call) and the target link (kept through Bind).
  void Bind(detail::TweenNode* node, const Object* owner);
  void BindTarget(detail::TweenNode* node, const Object* target);
  // Marks the start and end of an outside operation on nodes (frees dead ones after).
  void Enter() { ++busy_; }
  void Leave();

 private:
  void Adopt(std::unique_ptr<detail::TweenNode> node);
  void StepRoot(detail::TweenNode* node, float delta, float unscaledDelta);
  void KillTree(detail::TweenNode* node);
  void FreeDead();
  void Free(detail::TweenNode* node);
  void CompactRoots();
  void Link(detail::TweenNode* node, detail::TweenNode::LifeLink& link, const Object* object);
  void Unlink(detail::TweenNode* node);
  void Unlink(detail::TweenNode::LifeLink& link);
  detail::TweenNode* RootAt(std::size_t i) const;

  World& world_;
  std::uint32_t serial_;
  SlotTable<std::unique_ptr<detail::TweenNode>> slots_{true};  // slot 0 empty: a zero handle is no tween
  // Tweens stepped on their own, in creation order. A killed one stays listed (its slot
  // generation no longer matches) until the next step compacts the list, so a kill costs
  // the same with ten tweens or ten thousand.
  struct RootEntry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  std::vector<RootEntry> roots_;
  std::vector<detail::TweenNode*> dead_;
  std::vector<detail::TweenNode*> freeing_;  // the list being freed, kept for its room
  World::HookId hook_ = 0;
  int busy_ = 0;
  bool autoUpdate_ = true;
  bool tearingDown_ = false;
};

}  // namespace eng
