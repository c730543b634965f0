#include "framework/shell/GameTimeManager.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

struct Queue {
  std::mutex mutex;
  std::deque<GameTimeManager::Action> actions;
  // The thread running a drain (none outside one); only that thread touches `sameDrain`.
  std::atomic<std::thread::id> drainingThread{};
  std::deque<GameTimeManager::Action> sameDrain;
  bool lastDrainCut = false;  // main thread only
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

// The queue outlives a World; what was queued for one must not run in the next (its objects
// and services are gone), so the World that drains it empties it as it ends.
class DrainingWorld : public eng::WorldService {
 public:
  explicit DrainingWorld(eng::World&) {}
  ~DrainingWorld() override {
    Queue& q = TheQueue();
    std::deque<GameTimeManager::Action> dropped;
    {
      std::lock_guard lock(q.mutex);
      dropped.swap(q.actions);
    }
    q.sameDrain.clear();
    // `dropped` ends here, outside the lock: an action's captures may queue in their destructors.
  }
};

void RunGuarded(GameTimeManager::Action& a) {
  if (!a) return;
  try {
    a();
  } catch (...) {
    // A failing action is dropped; the ones behind it still run.
  }
}

eng::Task<void> DelayedDispatch(GameTimeManager::Action action, float delaySeconds) {
  GameTimeManager* manager = GameTimeManager::Instance();
  if (manager == nullptr) co_return;
  auto wait = eng::Delay(delaySeconds);
  co_await wait;
  GameTimeManager::ExecuteOnMainThread(std::move(action));
}

}  // namespace

void GameTimeManager::ExecuteOnMainThread(Action action) {
  if (!action) return;
  Queue& q = TheQueue();
  if (q.drainingThread.load() == std::this_thread::get_id()) {
    q.sameDrain.push_back(std::move(action));
    return;
  }
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

void GameTimeManager::DispatchDelayedOnMainThread(Action action, float delaySeconds) {
  DelayedDispatch(std::move(action), delaySeconds).Forget();
}

int GameTimeManager::Drain() {
  Queue& q = TheQueue();
  if (eng::World* world = eng::World::CurrentOrNull()) world->Service<DrainingWorld>();
  // A drain started from inside a drained action only adds to the running one.
  if (q.drainingThread.load() == std::this_thread::get_id()) return 0;
  std::deque<Action> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.actions);
  }
  q.drainingThread.store(std::this_thread::get_id());
  int ran = 0;
  struct Reset {
    Queue& q;
    ~Reset() { q.drainingThread.store(std::thread::id{}); }
  } reset{q};
  while (!batch.empty()) {
    Action a = std::move(batch.front());
    batch.pop_front();
    if (a) ++ran;
    RunGuarded(a);
  }
  // Actions the drain queues itself run in it too, up to a bound: an action that queues
  // itself again ("retry next frame") must not keep the frame from ending.
  int queuedByDrain = 0;
  while (!q.sameDrain.empty() && queuedByDrain < MaxActionsQueuedByDrain) {
    Action a = std::move(q.sameDrain.front());
    q.sameDrain.pop_front();
    ++queuedByDrain;
    if (a) ++ran;
    RunGuarded(a);
  }
  const bool cut = !q.sameDrain.empty();
  if (cut) {
    // The rest waits for the next frame's drain, ahead of what other threads queued meanwhile.
    std::lock_guard lock(q.mutex);
    while (!q.sameDrain.empty()) {
      q.actions.push_front(std::move(q.sameDrain.back()));
      q.sameDrain.pop_back();
    }
  }
  // Logged once per run of cut drains, not every frame of it.
  if (cut && !q.lastDrainCut)
    eng::Log::Warning("main-thread drain stopped after {} actions queued by the drain itself; the rest run next frame",
                      MaxActionsQueuedByDrain);
  q.lastDrainCut = cut;
  return ran;
}

std::size_t GameTimeManager::PendingCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.actions.size();
}

void GameTimeManager::Update() {
  // A second manager waiting for its own destruction does not drain.
  if (!IsRegisteredInstance()) return;
  routineElapsed_ += eng::Time::deltaTime();
  if (routineElapsed_ > TimeUpdateRoutine) {
    routineElapsed_ = 0.f;
    // The handler is read when the tick's action runs, not now. The action holds this
    // manager's life token, so a tick queued before its destruction does nothing.
    eng::LifeToken life = Lifetime();
    ExecuteOnMainThread([this, life] {
      if (life.expired()) return;
      Action handler = onUpdateRoutine_;  // the handler may replace itself
      if (handler) handler();
    });
  }
  Drain();
}
