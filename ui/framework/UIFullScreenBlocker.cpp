#include "ui/framework/UIFullScreenBlocker.h"

#include "engine/core/GameObject.h"
#include "framework/core/Debug.h"

void UIFullScreenBlocker::OnValidate() {
  if (!canvas) canvas = gameObject()->GetComponent<eng::Canvas>();
}

void UIFullScreenBlocker::OnEnable() {
  // The overlay always starts released.
  if (canvas) Unlock(kReleaseAll);
}

void UIFullScreenBlocker::Lock(std::int32_t key) {
  lockKeys_.insert(key);
  if (eng::Canvas* c = canvas.Get()) {
    c->SetOverrideSorting(true);
    c->SetEnabled(true);
  } else {
    // A blocker made on demand has no overlay: the flow runs unprotected, so say so.
    Debug::LogWarning("UIFullScreenBlocker: key {} locked without an overlay canvas; touches are not blocked", key);
  }
}

void UIFullScreenBlocker::Unlock(std::int32_t key) {
  if (key == kReleaseAll) lockKeys_.clear();
  lockKeys_.erase(key);
  if (lockKeys_.empty())
    if (eng::Canvas* c = canvas.Get()) c->SetEnabled(false);
}
