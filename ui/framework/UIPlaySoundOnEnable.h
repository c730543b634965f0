#pragma once
// Plays its clip as a one-shot each time its object appears.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"

class UIPlaySoundOnEnable : public eng::Component {
 public:
  AudioClipName soundName = AudioClipName::None;

  void OnEnable() override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIPlaySoundOnEnable>& t) { ENG_FIELD_LIST(t, soundName); }
};
