/*
 * Collects images into records, edits the records and writes them back. A refresh copies each
 * image's present state into the new values, so records left unedited carry that state. The
 * setters touch the records only; an image changes when one of the Apply methods runs. Bulk edits
 * and applies share ForRecords, which visits all records or just the selected ones.
 */
#include "ui/framework/ImageReferenceManager.h"

#include "engine/core/GameObject.h"
#include "ui/framework/ReferenceCollectorPath.h"

namespace Game::Utilities {

// f gets the record itself, so its edits stay in the list. It must not add or remove records,
// which would invalidate the running loop.
template <typename F>
void ImageReferenceManager::ForRecords(bool selectedOnly, F f) {
  for (ImageReferenceData& r : imageReferences)
    if (!selectedOnly || r.isSelected) f(r);
}

void ImageReferenceManager::RefreshReferences() {
  imageReferences.clear();
  for (eng::Image* image : gameObject()->GetComponentsInChildren<eng::Image>(true)) {
    ImageReferenceData r;
    r.image = image;
    r.path = GetObjectPath(image->transform());
    r.newSprite = image->sprite();
    r.newRaycastTarget = image->raycastTarget();
    r.newMaskable = image->maskable();
    imageReferences.push_back(std::move(r));
  }
}

std::string ImageReferenceManager::GetObjectPath(const eng::Transform* t) const { return CollectorObjectPath(transform(), t); }

void ImageReferenceManager::ApplyAllSprites() {
  ForRecords(false, [](ImageReferenceData& r) {
    // An empty newSprite means keep, so applying can replace a sprite but not clear it.
    if (eng::Image* image = r.image.Get(); image && r.newSprite) image->SetSprite(r.newSprite);
  });
}

void ImageReferenceManager::Apply(ImageReferenceData& r) {
  eng::Image* image = r.image.Get();
  if (!image) return;  // deleted since the refresh
  // Only the sprite is optional. Both flags are written each time, so a record overwrites changes
  // made to the image's flags since the refresh.
  if (r.newSprite) image->SetSprite(r.newSprite);
  image->SetRaycastTarget(r.newRaycastTarget);
  image->SetMaskable(r.newMaskable);
}

void ImageReferenceManager::ApplyAllProperties() {
  ForRecords(false, [this](ImageReferenceData& r) { Apply(r); });
}
void ImageReferenceManager::ApplySelectedProperties() {
  ForRecords(true, [this](ImageReferenceData& r) { Apply(r); });
}

void ImageReferenceManager::SelectAll(bool value) {
  ForRecords(false, [value](ImageReferenceData& r) { r.isSelected = value; });
}

std::size_t ImageReferenceManager::GetSelectedCount() const {
  std::size_t n = 0;
  // A selected record adds 1, any other 0.
  for (const ImageReferenceData& r : imageReferences) n += r.isSelected;
  return n;
}

void ImageReferenceManager::SetAllRaycastTarget(bool v) { ForRecords(false, [v](ImageReferenceData& r) { r.newRaycastTarget = v; }); }
void ImageReferenceManager::SetSelectedRaycastTarget(bool v) { ForRecords(true, [v](ImageReferenceData& r) { r.newRaycastTarget = v; }); }
void ImageReferenceManager::SetAllMaskable(bool v) { ForRecords(false, [v](ImageReferenceData& r) { r.newMaskable = v; }); }
void ImageReferenceManager::SetSelectedMaskable(bool v) { ForRecords(true, [v](ImageReferenceData& r) { r.newMaskable = v; }); }
void ImageReferenceManager::SetAllBoth(bool raycast, bool maskable) {
  SetAllRaycastTarget(raycast);
  SetAllMaskable(maskable);
}
void ImageReferenceManager::SetSelectedBoth(bool raycast, bool maskable) {
  SetSelectedRaycastTarget(raycast);
  SetSelectedMaskable(maskable);
}
// An empty sprite is accepted and makes the selected records leave their images' sprites alone
// when applied.
void ImageReferenceManager::SetSelectedSprite(std::shared_ptr<eng::Sprite> sprite) {
  ForRecords(true, [&sprite](ImageReferenceData& r) { r.newSprite = sprite; });
}

}  // namespace Game::Utilities
