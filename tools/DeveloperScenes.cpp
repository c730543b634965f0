#include "tools/DeveloperScenes.h"

#include "tools/RoadPreview.h"
#include "tools/gallery/LayersDemo.h"
#include "tools/ads/AdsDemo.h"
#include "tools/gallery/RenderGallery.h"

void DeveloperScenes::Register() {
  RenderGallery::Register();
  RoadPreview::Register();
  LayersDemo::Register();
  AdsDemo::Register();
}
