/*
 * Checks on release that the object under the pointer belongs to this one, then plays the clip if
 * a sound manager exists.
 */
#include "ui/framework/SoundUIElement.h"

#include "engine/core/GameObject.h"
#include "framework/shell/SoundManager.h"

void SoundUIElement::OnPointerUp(eng::PointerEventData& e) {
  // Released elsewhere (the finger slid off): no sound.
  eng::GameObject* over = e.pointerCurrentRaycast.gameObject.Get();
  if (!over || !over->transform()->IsChildOf(transform())) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(ClipName);
}
