#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  if (gameObject_ == nullptr) {
    enabled_ = e;
    return;
  }
  World::Current().SetComponentEnabled(this, e);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !IsDestroying();
}

}  // namespace eng
