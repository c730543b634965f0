#pragma once
// The category (EntityType) of a road item template, read from the template's data without
// making an instance: the EntityType of the first pooled-entity component on its root. An
// address is the template's path under the assets folder without ".json"
// ("templates/items/SpeedBoard"). Unknown, unreadable or entity-less templates are None.
#include <string>

#include "data/config/EntityType.h"

class EntityCategoryResolver {
 public:
  static EntityType CategoryOf(const std::string& address);
  // Installs CategoryOf as the content tables' category lookup.
  static void Install();
};
