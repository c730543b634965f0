#pragma once
// Turns clip events into named notifications. A clip event for the receiver "OnAnimNotify"
// carries a name (text) and a kind (integer: KindNotify 0, KindStateEnter 1, KindStateExit 2);
// the component raises the designer-configured events and the code callbacks registered
// under that name. Names are matched by the animation system's name hash.
//   {"type": "AnimNotify", "Notifies": [{"Name": "Step", "OnEvent": [{"target": "../Fx", "method": "SetActive", "arg": true}]}],
//    "States": [{"Name": "Swing", "OnEnter": [...], "OnExit": [...]}]}
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/ConfiguredEvent.h"

namespace PELDA_RS::Scripts::Utilities {

struct NotifyItem {
  std::string Name;
  eng::ConfiguredEvent<> OnEvent;
  eng::Event<> OnAction;  // code callbacks; not stored
  static void Fields(eng::FieldTable<NotifyItem>& t) { ENG_FIELD_LIST(t, Name, OnEvent); }
  void Invoke() {
    OnEvent.Invoke();
    OnAction.Invoke();
  }
};

struct NotifyStateItem {
  std::string Name;
  eng::ConfiguredEvent<> OnEnter;
  eng::ConfiguredEvent<> OnExit;
  eng::Event<> OnEnterAction;
  eng::Event<> OnExitAction;
  static void Fields(eng::FieldTable<NotifyStateItem>& t) { ENG_FIELD_LIST(t, Name, OnEnter, OnExit); }
  void InvokeEnter() {
    OnEnter.Invoke();
    OnEnterAction.Invoke();
  }
  void InvokeExit() {
    OnExit.Invoke();
    OnExitAction.Invoke();
  }
};

class AnimNotify : public eng::Component, public eng::IAnimationEventReceiver {
 public:
  static constexpr int KindNotify = 0;
  static constexpr int KindStateEnter = 1;
  static constexpr int KindStateExit = 2;
  static constexpr const char* kReceiver = "OnAnimNotify";

  std::vector<NotifyItem> Notifies;
  std::vector<NotifyStateItem> States;
  bool showDebug = true;

  static void Fields(eng::FieldTable<AnimNotify>& t) { ENG_FIELD_LIST(t, Notifies, States, showDebug); }

  void OnAnimNotify(const eng::AnimationEvent& e);
  void SubscribeNotify(const std::string& name, std::function<void()> callback);
  void SubscribeState(const std::string& name, std::function<void()> onEnter, std::function<void()> onExit);

  void OnAnimationEvent(const eng::AnimationEvent& e) override {
    if (e.functionName == kReceiver) OnAnimNotify(e);
  }
  void Awake() override { BuildLookups(); }
  bool WantsUpdate() const override { return false; }

 private:
  void BuildLookups();
  std::unordered_map<std::int32_t, std::size_t> notifyLookup;
  std::unordered_map<std::int32_t, std::size_t> stateLookup;
  bool initialized = false;
};

}  // namespace PELDA_RS::Scripts::Utilities
