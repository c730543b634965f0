/*
 * Puts one stored look on an image; when no state is found for the index, or there is no image,
 * nothing changes.
 */
#include "ui/framework/ImageStateHandle.h"

#include "engine/core/GameObject.h"

void ImageStateHandle::OnValidate() {
  if (!image) image = gameObject()->GetComponent<eng::Image>();
}

void ImageStateHandle::SetupState(int stateIndex) {
  const ImageStateData* s = FindState(imageStateDataList, stateIndex);
  eng::Image* img = image.Get();
  if (s == nullptr || img == nullptr) return;
  // An empty name clears the sprite, so the previous state's picture does not linger.
  if (s->Sprite.empty()) img->SetSprite(std::shared_ptr<eng::Sprite>());
  else img->SetSprite(s->Sprite);
  img->SetColor(s->Color);
  img->SetEnabled(s->Enabled);
}

void ImageStateHandle::Reset() {
  // Finds the image first, since the new state is copied from it.
  OnValidate();
  imageStateDataList.clear();
  if (eng::Image* img = image.Get())
    imageStateDataList.push_back(ImageStateData{true, 0, img->sprite() ? img->sprite()->name() : "", img->color()});
}
