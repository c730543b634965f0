#pragma once
// Tasks bound to an owner: the owner's destruction cancels the task at its current wait, and
// the cancellation flows down every task it awaits, so a member coroutine never runs on
// after its component (no token needs to be handed to each wait).
//
//   void Spawner::Start() { eng::StartTask(this, Run()); }
//   eng::Task<void> Spawner::Run() { for (;;) { co_await eng::Delay(1.f); Spawn(); } }
//
// The task is cancelled before the owner's memory goes (its destroy callbacks run after
// OnDisable and OnDestroy), so the code that runs while it unwinds may still read members.
// A null or dying owner cancels the task at once. The returned task may be awaited or
// dropped; a failure of a dropped task reaches the unobserved-failure sink.
#include <memory>

#include "engine/async/Task.h"

namespace eng {

class Object;

namespace detail {
void BindToOwner(const Object* owner, const std::shared_ptr<TaskStateBase>& state);
}  // namespace detail

template <typename T>
Task<T> StartTask(const Object* owner, Task<T> task) {
  if (task.state()) detail::BindToOwner(owner, task.state());
  return task;
}

}  // namespace eng
