#include "tools/DeveloperScenes.h"

#include "tools/gallery/LayersDemo.h"
#include "tools/gallery/RenderGallery.h"

void DeveloperScenes::Register() {
  RenderGallery::Register();
  LayersDemo::Register();
}
