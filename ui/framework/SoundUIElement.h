#pragma once
// Plays its clip as a one-shot when a press on it is released over it.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "framework/shell/AudioClipName.h"

class SoundUIElement : public eng::Component, public eng::IPointerUpHandler {
 public:
  AudioClipName ClipName = AudioClipName::None;

  void OnPointerUp(eng::PointerEventData& e) override;

  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<SoundUIElement>& t) { ENG_FIELD_LIST(t, ClipName); }
};
