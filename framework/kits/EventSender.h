#pragma once
// Sender components of the event channels (see EventChannel.h): a scene object's or a
// template's hold on a channel, so that a control's configured event can raise it from data.
//   {"name": "Lives", "components": [{"type": "IntEventSender", "_eventChannel": "OnLives"}]}
//   "onPress": [{"target": "../Lives", "component": "IntEventSender", "method": "Invoke", "arg": 3}]
// A call without "arg" passes on the value its own event was raised with. A sender that names
// no channel (or one that is not loaded) raises nothing; a failing listener target reaches
// whoever raised the control's event.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "framework/kits/EventChannel.h"

template <typename T, typename TChannel>
class EventSenderOf : public eng::Component {
 public:
  eng::AssetRef<TChannel> _eventChannel;

  static void Fields(eng::FieldTable<EventSenderOf>& t) { ENG_FIELD_LIST(t, _eventChannel); }

  void Invoke(T value) {
    // Held for the raise: a listener's target may unload what names the channel.
    if (auto channel = _eventChannel.Get()) channel->EventChannelOf<T>::Invoke(value);
  }
  bool WantsUpdate() const override { return false; }
};

class EventSender : public EventSenderOf<Empty, EventChannel> {
 public:
  static void Fields(eng::FieldTable<EventSender>& t) { t.Base<EventSenderOf<Empty, EventChannel>>(); }
  void Invoke() { EventSenderOf<Empty, EventChannel>::Invoke(Empty{}); }
};
class FloatEventSender : public EventSenderOf<float, FloatEventChannel> {
 public:
  static void Fields(eng::FieldTable<FloatEventSender>& t) { t.Base<EventSenderOf<float, FloatEventChannel>>(); }
};
class IntEventSender : public EventSenderOf<int, IntEventChannel> {
 public:
  static void Fields(eng::FieldTable<IntEventSender>& t) { t.Base<EventSenderOf<int, IntEventChannel>>(); }
};
