#pragma once
// Event channels: shared configuration assets through which scene objects that know nothing
// of one another exchange a signal. A sender raises the channel with a value; every listener
// component naming the channel passes the value on to the targets designers configured on
// it. Channels are assets (registered in the World's AssetDirectory by name); listeners name
// theirs in data ("_eventChannel": "<name>").
//
// C++ cannot give a class template and a class the same name, so the generic forms are
// EventChannelOf<T> / EventListenerOf<T, Channel>; the concrete ones keep their names.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

struct Empty {};

// What a channel knows of its listeners.
template <typename T>
class EventListenerBase {
 public:
  virtual ~EventListenerBase() = default;
  virtual void Raise(T value) = 0;
  virtual eng::LifeToken ListenerLife() const = 0;
};

template <typename T>
class EventChannelOf {
 public:
  virtual ~EventChannelOf() = default;

  void Register(EventListenerBase<T>* observer) {
    if (observer == nullptr) return;
    for (auto& o : observers_)
      if (o.listener == observer) return;
    observers_.push_back(Observer{observer, observer->ListenerLife()});
  }
  void Deregister(EventListenerBase<T>* observer) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.listener == observer; }),
                     observers_.end());
  }
  // Raises every listener over a snapshot (listeners added or removed meanwhile do not change
  // this walk; a destroyed one is skipped). A failing target is not caught: it ends the walk
  // and reaches the caller.
  void Invoke(T value) {
    auto snapshot = observers_;
    for (auto& o : snapshot)
      if (!o.life.expired()) o.listener->Raise(value);
  }
  std::size_t ObserverCount() const { return observers_.size(); }

 private:
  struct Observer {
    EventListenerBase<T>* listener;
    eng::LifeToken life;
  };
  std::vector<Observer> observers_;
};

class EventChannel : public EventChannelOf<Empty> {
 public:
  void Invoke() { EventChannelOf<Empty>::Invoke(Empty{}); }
};
class FloatEventChannel : public EventChannelOf<float> {};
class IntEventChannel : public EventChannelOf<int> {};
