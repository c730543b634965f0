#include "tools/DeveloperScenes.h"

#include "tools/ads/AdsDemo.h"
#include "tools/gallery/RenderGallery.h"

void DeveloperScenes::Register() {
  RenderGallery::Register();
  AdsDemo::Register();
}
