#pragma once
// A tree of nested states driven by one Tick per frame. A state may name a transition; a
// transition exits and enters the states between the current branch and the target through
// their lowest common ancestor, with the states' asynchronous activities deactivated and
// activated in two phases around the change:
//   tick N: the request is made and the exit phase starts; N+1: the state change and the
//   enter phase; N+2: the transition ends (a pending request starts then); N+3: the tree is
//   updated again.
// States register with their parent when constructed (the builder wires the machine into
// every state reachable that way); children are usually members of their parent state.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace PELDA_RS::DesignPatterns::HierarchicalStateMachine {

enum class ActivityMode : int { Inactive = 0, Activating = 1, Active = 2, Deactivating = 3 };

class IActivity {
 public:
  virtual ~IActivity() = default;
  virtual ActivityMode Mode() const = 0;
  virtual eng::Task<void> ActivateAsync(eng::CancellationToken ct) = 0;
  virtual eng::Task<void> DeactivateAsync(eng::CancellationToken ct) = 0;
};

class Activity : public IActivity {
 public:
  ActivityMode Mode() const override { return mode_; }
  // Only from Inactive, through Activating, to Active (the token is not consulted here).
  eng::Task<void> ActivateAsync(eng::CancellationToken ct) override;
  // Only from Active, through Deactivating, to Inactive.
  eng::Task<void> DeactivateAsync(eng::CancellationToken ct) override;

 protected:
  void SetMode(ActivityMode m) { mode_ = m; }

 private:
  ActivityMode mode_ = ActivityMode::Inactive;
};

// Waits `seconds` of game time with the token, then activates; a cancelled wait leaves it Inactive.
class DelayActivationActivity : public Activity {
 public:
  float seconds = 0.2f;
  eng::Task<void> ActivateAsync(eng::CancellationToken ct) override;
};

class ISequence {
 public:
  virtual ~ISequence() = default;
  virtual bool IsDone() const = 0;
  virtual void Start() = 0;
  virtual bool Update() = 0;
};

using PhaseStep = std::function<eng::Task<void>(eng::CancellationToken)>;

class ParallelPhase : public ISequence {
 public:
  ParallelPhase(std::vector<PhaseStep> steps, eng::CancellationToken token) : steps_(std::move(steps)), token_(std::move(token)) {}
  bool IsDone() const override { return done_; }
  void Start() override;
  bool Update() override;

 private:
  std::vector<PhaseStep> steps_;
  eng::CancellationToken token_;
  std::optional<std::vector<eng::Task<void>>> tasks_;
  bool done_ = false;
};

class SequentialPhase : public ISequence {
 public:
  SequentialPhase(std::vector<PhaseStep> steps, eng::CancellationToken token) : steps_(std::move(steps)), token_(std::move(token)) {}
  bool IsDone() const override { return done_; }
  void Start() override { Next(); }
  bool Update() override;

 private:
  void Next();
  std::vector<PhaseStep> steps_;
  eng::CancellationToken token_;
  int index_ = -1;
  std::optional<eng::Task<void>> current_;
  bool done_ = false;
};

class NoopPhase : public ISequence {
 public:
  bool IsDone() const override { return done_; }
  void Start() override { done_ = true; }
  bool Update() override { return done_; }

 private:
  bool done_ = false;
};

class StateMachine;

class State {
 public:
  State(StateMachine* machine, State* parent);
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  StateMachine* Machine = nullptr;
  State* const Parent;
  State* ActiveChild = nullptr;

  const std::vector<std::shared_ptr<IActivity>>& Activities() const { return activities_; }
  void Add(std::shared_ptr<IActivity> activity) {
    if (activity) activities_.push_back(std::move(activity));
  }
  State* Leaf();
  // This state, its parent, ... up to the root.
  std::vector<State*> PathToRoot();
  // States constructed with this one as parent, in construction order.
  const std::vector<State*>& Children() const { return children_; }

  virtual State* GetInitialState() { return nullptr; }
  virtual State* GetTransition() { return nullptr; }
  virtual void OnEnter() {}
  virtual void OnExit() {}
  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }

  void Enter();
  void Exit();
  void Update(float deltaTime);

 private:
  std::vector<std::shared_ptr<IActivity>> activities_;
  std::vector<State*> children_;
};

class TransitionSequencer {
 public:
  explicit TransitionSequencer(StateMachine& machine) : Machine(machine) {}
  ~TransitionSequencer();
  StateMachine& Machine;
  bool useSequentialPhases = false;

  void RequestTransition(State* from, State* to);
  void Tick(float deltaTime);
  static State* Lca(State* a, State* b);
  bool Transitioning() const { return activePhase_ != nullptr; }

 private:
  void Begin(State* from, State* to);
  std::unique_ptr<ISequence> MakePhase(std::vector<PhaseStep> steps, eng::CancellationToken token) const;

  std::unique_ptr<ISequence> activePhase_;
  std::function<void()> afterExitPhase_;
  std::optional<std::pair<State*, State*>> pendingRequest_;
  std::optional<eng::CancellationTokenSource> cancelSource_;
};

class StateMachine {
 public:
  explicit StateMachine(State* root) : Root(root), Sequencer(*this) {}
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  State* const Root;
  TransitionSequencer Sequencer;

  void Start();
  void Tick(float deltaTime);
  void ChangeState(State* from, State* to);

 private:
  bool started_ = false;
};

class StateMachineBuilder {
 public:
  explicit StateMachineBuilder(State* root) : root_(root) {}
  // A machine over the tree, every reachable state wired to it.
  std::unique_ptr<StateMachine> Build();

 private:
  State* root_;
};

}  // namespace PELDA_RS::DesignPatterns::HierarchicalStateMachine
