/*
 * Requests one playback per enable, and stays silent when there is no sound manager.
 */
#include "ui/framework/UIPlaySoundOnEnable.h"

#include "framework/shell/SoundManager.h"

void UIPlaySoundOnEnable::OnEnable() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(soundName);
}
