#pragma once
// Finding what a player can tap in a headless world: a component's path from its root (the
// form the input simulator and the input scripts take) and whether it takes a tap now.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Selectable.h"

namespace testing_support {

inline std::string PathOf(const eng::Component* c) {
  std::string path;
  for (const eng::Transform* t = c->transform(); t != nullptr; t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

// Shown and taking input: active, interactable when it is a widget, and every canvas group
// above it shown, interactable and catching rays.
inline bool Tappable(const eng::Component* c) {
  if (c == nullptr || !c->gameObject()->activeInHierarchy()) return false;
  if (const auto* widget = dynamic_cast<const eng::Selectable*>(c); widget && !widget->interactable()) return false;
  for (const eng::Transform* t = c->transform(); t != nullptr; t = t->parent()) {
    const auto* g = t->gameObject()->GetComponent<eng::CanvasGroup>();
    if (g && (g->alpha() < 1.f || !g->interactable() || !g->blocksRaycasts())) return false;
  }
  return true;
}

}  // namespace testing_support
