#include "engine/ui/events/EventTrigger.h"

namespace eng {

UIEvent<BaseEventData&>::Handle EventTrigger::Add(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
  triggers_.emplace_back();
  triggers_.back().eventID = type;
  return triggers_.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
  // By index: a listener may add entries, which may move the vector.
  for (std::size_t i = 0; i < triggers_.size(); ++i) {
    if (triggers_[i].eventID != type) continue;
    UIEvent<BaseEventData&> copy = triggers_[i].callback;
    copy.Invoke(e);
  }
}

}  // namespace eng
