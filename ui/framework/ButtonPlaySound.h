#pragma once
// Plays a click sound on every click of its button: the sound table's button click, or a
// clip of its own at a volume.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"

class ButtonPlaySound : public eng::Component {
 public:
  eng::Ref<eng::Button> _button;  // this object's button when empty
  bool UseDefaultSound = true;
  std::shared_ptr<eng::AudioClip> SoundClip;
  float volume = 1.f;

  void PlaySound();

  void Awake() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<ButtonPlaySound>& t) { ENG_FIELD_LIST(t, _button, UseDefaultSound, SoundClip, volume); }
};
