/*
 * Ties a task to an object with one callback on each side, so that whichever ends first cancels
 * the other or unhooks from it.
 */
#include "engine/async/StartTask.h"

#include "engine/core/Object.h"

namespace eng::detail {

void BindToOwner(const Object* owner, const std::shared_ptr<TaskStateBase>& state) {
  if (state->done()) return;
  if (owner == nullptr || owner->IsDestroying() || owner->Lifetime().expired()) {
    state->RequestCancel();
    return;
  }
  // Weak, so the callback stored with the owner does not keep the state alive.
  std::weak_ptr<TaskStateBase> weak = state;
  const std::uint64_t id = const_cast<Object*>(owner)->AddDestroyCallback([weak] {
    if (auto s = weak.lock()) s->RequestCancel();
  });
  // A task that ends first takes its callback off the owner.
  state->OnCompleted([life = owner->Lifetime(), slot = owner->Slot(), generation = owner->Generation(), id] {
    if (life.expired()) return;
    if (Object* o = ResolveObject(slot, generation)) o->RemoveDestroyCallback(id);
  });
}

}  // namespace eng::detail
