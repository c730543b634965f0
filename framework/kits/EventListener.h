/*
 * Links a scene object to a typed channel: Awake resolves the channel and registers, the channel's
 * Invoke calls Raise, and Raise forwards the value to the configured targets. The template holds
 * the behaviour, while the concrete classes fix the value and channel types and supply their own
 * field tables. The channel keeps a raw pointer to the listener together with its life token, and
 * skips the listener once that token has expired.
 */
#pragma once
// Listener components of the event channels (see EventChannel.h). A listener registers with
// its channel at creation and deregisters at destruction; a disabled listener stays
// registered and is still raised.
//   {"type": "FloatEventListener", "_eventChannel": "OnScoreChanged",
//    "configuredEvent": [{"target": "../Label", "component": "ScoreLabel", "method": "Show"}]}
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "framework/kits/EventChannel.h"

template <typename T, typename TChannel>
class EventListenerOf : public eng::Component, public EventListenerBase<T> {
 public:
  using Event = std::conditional_t<std::is_same_v<T, Empty>, eng::ConfiguredEvent<>, eng::ConfiguredEvent<T>>;

  eng::AssetRef<TChannel> _eventChannel;
  Event configuredEvent;

  static void Fields(eng::FieldTable<EventListenerOf>& t) { ENG_FIELD_LIST(t, _eventChannel, configuredEvent); }

  eng::LifeToken ListenerLife() const override { return Lifetime(); }
  void Raise(T value) override {
    if (configuredEvent.empty()) return;
    // The signal without a value uses ConfiguredEvent<>, which is invoked without an argument, so
    // the branch is chosen at compile time.
    if constexpr (std::is_same_v<T, Empty>) {
      (void)value;
      configuredEvent.Invoke();
    } else {
      configuredEvent.Invoke(value);
    }
  }

  void Awake() override {
    // Resolved once: changing _eventChannel later does not move the registration.
    channel_ = _eventChannel.Get();
    if (channel_) channel_->Register(this);
  }
  void OnDestroy() override {
    if (channel_) channel_->Deregister(this);
    channel_.reset();
  }
  bool WantsUpdate() const override { return false; }

  const std::shared_ptr<TChannel>& channel() const { return channel_; }

 private:
  // Shared ownership keeps the channel alive until OnDestroy, so deregistration reaches the same
  // object that Awake registered with.
  std::shared_ptr<TChannel> channel_;
};

class EventListener : public EventListenerOf<Empty, EventChannel> {
 public:
  // The table type is specific to the class, so the inherited Fields cannot serve here.
  static void Fields(eng::FieldTable<EventListener>& t) { t.Base<EventListenerOf<Empty, EventChannel>>(); }
};
class FloatEventListener : public EventListenerOf<float, FloatEventChannel> {
 public:
  static void Fields(eng::FieldTable<FloatEventListener>& t) { t.Base<EventListenerOf<float, FloatEventChannel>>(); }
};
class IntEventListener : public EventListenerOf<int, IntEventChannel> {
 public:
  static void Fields(eng::FieldTable<IntEventListener>& t) { t.Base<EventListenerOf<int, IntEventChannel>>(); }
};
