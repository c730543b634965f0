#include "ui/screens/settings/SupportLinks.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/World.h"

const SupportLinksSO& SupportLinks::Get() {
  static const SupportLinksSO kNone;
  std::shared_ptr<SupportLinksSO> links = eng::World::Current().Service<ConfigService>().FirstLoaded<SupportLinksSO>();
  // The configuration keeps its assets for the World's life.
  return links ? *links : kNone;
}
