/*
 * Runs a tree of states in which one branch is active, and changes branch over several ticks. Each
 * tick the sequencer either updates the tree from the root or polls the running phase, not both,
 * so no state updates during a transition. A request from a state's update starts a phase of
 * deactivations; once that is done, ChangeState moves the tree and a phase of activations follows.
 * activePhase_ marks a transition in progress, and afterExitPhase_ tells its exit half from its
 * enter half.
 */
#include "framework/kits/HierarchicalStateMachine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/async/Waits.h"

namespace PELDA_RS::DesignPatterns::HierarchicalStateMachine {

eng::Task<void> Activity::ActivateAsync(eng::CancellationToken) {
  if (mode_ != ActivityMode::Inactive) co_return;
  mode_ = ActivityMode::Activating;
  co_await eng::CompletedTask();
  mode_ = ActivityMode::Active;
}

eng::Task<void> Activity::DeactivateAsync(eng::CancellationToken) {
  if (mode_ != ActivityMode::Active) co_return;
  mode_ = ActivityMode::Deactivating;
  co_await eng::CompletedTask();
  mode_ = ActivityMode::Inactive;
}

eng::Task<void> DelayActivationActivity::ActivateAsync(eng::CancellationToken ct) {
  auto wait = eng::Delay(seconds, ct);
  co_await wait;
  co_await Activity::ActivateAsync(ct);
}

void ParallelPhase::Start() {
  if (steps_.empty()) {
    done_ = true;
    return;
  }
  tasks_.emplace();
  // An empty step becomes a finished task, because calling an empty std::function would throw.
  for (auto& step : steps_) tasks_->push_back(step ? step(token_) : eng::CompletedTask());
}

bool ParallelPhase::Update() {
  if (done_ || !tasks_) return true;
  done_ = std::all_of(tasks_->begin(), tasks_->end(), [](const eng::Task<void>& t) { return t.IsCompleted(); });
  return done_;
}

void SequentialPhase::Next() {
  ++index_;
  if (index_ >= static_cast<int>(steps_.size())) {
    done_ = true;
    current_.reset();
    return;
  }
  auto& step = steps_[static_cast<std::size_t>(index_)];
  current_ = step ? step(token_) : eng::CompletedTask();
}

// Each call moves on by one step at most, even if the tasks finish at once: with two steps, Start
// begins the first, the first Update begins the second and the second Update reports done.
bool SequentialPhase::Update() {
  if (done_) return true;
  if (!current_ || current_->IsCompleted()) Next();
  return done_;
}

State::State(StateMachine* machine, State* parent) : Machine(machine), Parent(parent) {
  if (parent) parent->children_.push_back(this);
}

State* State::Leaf() {
  State* s = this;
  while (s->ActiveChild) s = s->ActiveChild;
  return s;
}

std::vector<State*> State::PathToRoot() {
  std::vector<State*> out;
  for (State* s = this; s; s = s->Parent) out.push_back(s);
  return out;
}

void State::Enter() {
  for (State* s = this; s != nullptr; s = s->GetInitialState()) {
    if (s->Parent) s->Parent->ActiveChild = s;
    s->OnEnter();
  }
}

// Children leave before their parent, and the link is cleared first, so OnExit already sees no
// active child.
void State::Exit() {
  if (ActiveChild) ActiveChild->Exit();
  ActiveChild = nullptr;
  OnExit();
}

// Outer states are asked first, and a transition found there keeps the children from updating. A
// child's own request does not stop its ancestors: their OnUpdate still runs in that tick.
// Returning the state itself from GetTransition requests nothing yet still skips its update, so
// null is the answer for staying.
void State::Update(float deltaTime) {
  if (State* target = GetTransition()) {
    if (Machine == nullptr) throw std::logic_error("a state asked for a transition before its machine was built");
    Machine->Sequencer.RequestTransition(this, target);
    return;
  }
  if (ActiveChild) ActiveChild->Update(deltaTime);
  OnUpdate(deltaTime);
}

TransitionSequencer::~TransitionSequencer() {
  if (cancelSource_) cancelSource_->Cancel();
}

// A state counts as its own ancestor: for a parent and its child the result is the parent. Null if
// the two share no root.
State* TransitionSequencer::Lca(State* a, State* b) {
  if (!a || !b) return nullptr;
  std::unordered_set<State*> ancestors;
  for (State* s = a; s; s = s->Parent) ancestors.insert(s);
  for (State* s = b; s; s = s->Parent)
    if (ancestors.count(s)) return s;
  return nullptr;
}

std::unique_ptr<ISequence> TransitionSequencer::MakePhase(std::vector<PhaseStep> steps, eng::CancellationToken token) const {
  if (useSequentialPhases) return std::make_unique<SequentialPhase>(std::move(steps), std::move(token));
  return std::make_unique<ParallelPhase>(std::move(steps), std::move(token));
}

void TransitionSequencer::RequestTransition(State* from, State* to) {
  if (to == nullptr || to == from) return;
  if (activePhase_) {
    pendingRequest_ = std::make_pair(from, to);  // only the latest request survives
    return;
  }
  Begin(from, to);
}

void TransitionSequencer::Begin(State* from, State* to) {
  if (cancelSource_) cancelSource_->Cancel();
  cancelSource_.emplace();
  const eng::CancellationToken token = cancelSource_->Token();
  State* lca = Lca(from, to);
  std::vector<State*> exitPath;
  for (State* s = from; s && s != lca; s = s->Parent) exitPath.push_back(s);
  std::vector<State*> enterPath;
  for (State* s = to; s && s != lca; s = s->Parent) enterPath.push_back(s);
  std::reverse(enterPath.begin(), enterPath.end());

  std::vector<PhaseStep> exitSteps;
  for (State* s : exitPath)
    for (auto& a : s->Activities())
      if (a->Mode() == ActivityMode::Active) {
        std::shared_ptr<IActivity> act = a;
        exitSteps.push_back([act](eng::CancellationToken t) { return act->DeactivateAsync(t); });
      }
  activePhase_ = MakePhase(std::move(exitSteps), token);
  activePhase_->Start();
  afterExitPhase_ = [this, from, to, enterPath, token] {
    Machine.ChangeState(from, to);
    std::vector<PhaseStep> enterSteps;
    for (State* s : enterPath)
      for (auto& a : s->Activities())
        if (a->Mode() == ActivityMode::Inactive) {
          std::shared_ptr<IActivity> act = a;
          enterSteps.push_back([act](eng::CancellationToken t) { return act->ActivateAsync(t); });
        }
    activePhase_ = MakePhase(std::move(enterSteps), token);
    activePhase_->Start();
  };
}

void TransitionSequencer::Tick(float deltaTime) {
  if (!activePhase_) {
    Machine.Root->Update(deltaTime);
    return;
  }
  if (!activePhase_->Update()) return;
  if (afterExitPhase_) {
    // Emptied before the call, so the next finished phase is taken for the enter phase.
    // activePhase_ still holds the exit phase during the call, so a request made in OnExit or
    // OnEnter waits as pending.
    auto step = std::move(afterExitPhase_);
    afterExitPhase_ = nullptr;
    step();
    return;
  }
  activePhase_.reset();
  if (pendingRequest_) {
    auto [from, to] = *pendingRequest_;
    pendingRequest_.reset();
    Begin(from, to);
  }
}

void StateMachine::Start() {
  if (started_) return;
  started_ = true;
  Root->Enter();
}

void StateMachine::Tick(float deltaTime) {
  if (!started_) Start();
  Sequencer.Tick(deltaTime);
}

// For A1 under A to B1 under B, with A and B both under the root, the ancestor is the root: A1
// then A exit, B then B1 enter.
void StateMachine::ChangeState(State* from, State* to) {
  if (from == nullptr || to == nullptr || from == to) return;
  State* lca = TransitionSequencer::Lca(from, to);
  if (lca != from) {
    // The branch below the common ancestor that holds `from` exits, deepest first.
    State* top = from;
    while (top->Parent && top->Parent != lca) top = top->Parent;
    top->Exit();
  }
  std::vector<State*> enterPath;
  for (State* s = to; s && s != lca; s = s->Parent) enterPath.push_back(s);
  std::reverse(enterPath.begin(), enterPath.end());
  // States on the way get OnEnter alone; only the target's Enter goes on into initial states. The
  // bound is written i + 1 because size() - 1 would wrap on an empty path.
  for (std::size_t i = 0; i + 1 < enterPath.size(); ++i) {
    State* s = enterPath[i];
    if (s->Parent) s->Parent->ActiveChild = s;
    s->OnEnter();
  }
  to->Enter();
}

std::unique_ptr<StateMachine> StateMachineBuilder::Build() {
  auto machine = std::make_unique<StateMachine>(root_);
  std::unordered_set<State*> visited;
  std::vector<State*> stack{root_};
  while (!stack.empty()) {
    State* s = stack.back();
    stack.pop_back();
    if (!s || !visited.insert(s).second) continue;
    s->Machine = machine.get();
    const auto& kids = s->Children();
    // Pushed in reverse so that the stack hands the children back in construction order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->Parent == s) stack.push_back(*it);
  }
  return machine;
}

}  // namespace PELDA_RS::DesignPatterns::HierarchicalStateMachine
