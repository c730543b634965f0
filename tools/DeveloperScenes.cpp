#include "tools/DeveloperScenes.h"

#include "tools/EffectsDemo.h"
#include "tools/gallery/RenderGallery.h"

void DeveloperScenes::Register() {
  RenderGallery::Register();
  EffectsDemo::Register();
}
