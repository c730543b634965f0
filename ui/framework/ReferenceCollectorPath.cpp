/*
 * Climbs from the object through its parents, putting each name in front; a null object gives an
 * empty path.
 */
#include "ui/framework/ReferenceCollectorPath.h"

#include "engine/core/GameObject.h"

std::string Game::Utilities::CollectorObjectPath(const eng::Transform* collector, const eng::Transform* t) {
  if (!t) return {};
  std::string path = t->gameObject()->name();
  for (const eng::Transform* p = t->parent(); p && p != collector; p = p->parent()) path = p->gameObject()->name() + "/" + path;
  return path;
}
