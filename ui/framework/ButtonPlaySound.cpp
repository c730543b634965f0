/*
 * Subscribes to its button's click at Awake and plays one sound per click, or none when there is
 * no SoundManager.
 */
#include "ui/framework/ButtonPlaySound.h"

#include "engine/core/GameObject.h"
#include "framework/shell/SoundManager.h"

void ButtonPlaySound::Awake() {
  if (!_button) _button = gameObject()->GetComponent<eng::Button>();
  if (eng::Button* b = _button.Get()) b->onClick.AddListener(this, [this] { PlaySound(); });
}

void ButtonPlaySound::PlaySound() {
  SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr) return;
  // With the default switched off and no clip set, the click stays silent.
  if (UseDefaultSound) sound->PlayOneShot(AudioClipName::SFX_ButtonClick);
  else if (SoundClip) sound->PlayOneShot(SoundClip, volume);
}
