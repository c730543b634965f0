#pragma once
// A flat state machine with predicate-guarded transitions, checked once per Update: first the
// transitions from any state (in the order added), then those of the current state; the
// first true one is taken. States are registered by their run-time type (the first instance
// of a type is the one used) and owned by the caller.
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace PELDA_RS::DesignPatterns::StateMachine {

class IState {
 public:
  virtual ~IState() = default;
  eng::Event<> OnStateCompleted;  // a state may raise it; the machine never listens
  virtual void OnEnter() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnExit() {}
};

class IPredicate {
 public:
  virtual ~IPredicate() = default;
  virtual bool Evaluate() = 0;
};

class FuncPredicate : public IPredicate {
 public:
  explicit FuncPredicate(std::function<bool()> func) : func_(std::move(func)) {}
  bool Evaluate() override { return func_(); }

 private:
  std::function<bool()> func_;
};

class ITransition {
 public:
  virtual ~ITransition() = default;
  virtual IState* To() const = 0;
  virtual IPredicate* Condition() const = 0;
};

class Transition : public ITransition {
 public:
  Transition(IState* to, std::shared_ptr<IPredicate> condition) : to_(to), condition_(std::move(condition)) {}
  IState* To() const override { return to_; }
  IPredicate* Condition() const override { return condition_.get(); }

 private:
  IState* to_;
  std::shared_ptr<IPredicate> condition_;
};

class StateMachine {
 public:
  struct StateNode {
    IState* State;
    std::vector<std::unique_ptr<ITransition>> Transitions;  // in insertion order
    void AddTransition(IState* to, std::shared_ptr<IPredicate> condition) {
      Transitions.push_back(std::make_unique<Transition>(to, std::move(condition)));
    }
  };

  eng::Event<IState*, IState*> OnPreStateChange;
  eng::Event<IState*, IState*> OnPostStateChange;

  void AddTranstion(IState* from, IState* to, std::shared_ptr<IPredicate> condition) {
    StateNode& f = GetOrAddNode(from);
    StateNode& t = GetOrAddNode(to);
    f.AddTransition(t.State, std::move(condition));
  }
  void AddAnyTransition(IState* to, std::shared_ptr<IPredicate> condition) {
    StateNode& t = GetOrAddNode(to);
    anyTransitions_.push_back(std::make_unique<Transition>(t.State, std::move(condition)));
  }

  // Starts the machine in `state` (no OnExit for a previous one). A state whose type was
  // never registered throws std::out_of_range, after OnPreStateChange.
  void SetState(IState* state) {
    OnPreStateChange.Invoke(nullptr, state);
    current_ = &NodeOf(state);
    current_->State->OnEnter();
    OnPostStateChange.Invoke(nullptr, state);
  }

  void Update() {
    if (ITransition* t = GetTransition()) ChangeState(t->To());
    Current().State->Update();
  }
  void FixedUpdate() {
    if (current_) current_->State->FixedUpdate();
  }
  IState* GetState() const { return current_ ? current_->State : nullptr; }

 private:
  StateNode& Current() {
    if (!current_) throw std::logic_error("SetState must run before the first Update");
    return *current_;
  }
  ITransition* GetTransition() {
    for (auto& t : anyTransitions_)
      if (t->Condition()->Evaluate()) return t.get();
    for (auto& t : Current().Transitions)
      if (t->Condition()->Evaluate()) return t.get();
    return nullptr;
  }
  void ChangeState(IState* state) {
    if (state == Current().State) return;
    IState* previous = current_->State;
    StateNode& node = NodeOf(state);
    IState* next = node.State;
    OnPreStateChange.Invoke(previous, next);
    if (previous) previous->OnExit();
    next->OnEnter();
    current_ = &node;
    OnPostStateChange.Invoke(previous, next);
  }
  StateNode& GetOrAddNode(IState* state) {
    auto& slot = nodes_[std::type_index(typeid(*state))];
    if (!slot) slot = std::make_unique<StateNode>(StateNode{state, {}});
    return *slot;
  }
  StateNode& NodeOf(IState* state) {
    auto it = nodes_.find(std::type_index(typeid(*state)));
    if (it == nodes_.end()) throw std::out_of_range("the state's type was never registered with a transition");
    return *it->second;
  }

  StateNode* current_ = nullptr;
  std::unordered_map<std::type_index, std::unique_ptr<StateNode>> nodes_;
  std::vector<std::unique_ptr<ITransition>> anyTransitions_;
};

}  // namespace PELDA_RS::DesignPatterns::StateMachine
