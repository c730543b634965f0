#pragma once
// Base of the settings switches: each mirrors one stored switch of GameSettingData. At
// start it reads the stored value (absent: on), shows it and stores it back; a click flips
// it, stores it, tells the game and shows the new state. The image handle's state 1 is the
// off look, 0 the on look.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/ImageStateHandle.h"

class SlideButton;

class SettingSwitchButton : public ButtonBase {
 public:
  eng::Ref<ImageStateHandle> imageState;

  void Start() override;
  void OnButtonClicked() override;
  // Shows the current switch (and the slide switch, when there is one).
  virtual void SetState();

  static void Fields(eng::FieldTable<SettingSwitchButton>& t) {
    t.Base<ButtonBase>();
    ENG_FIELD_LIST(t, imageState);
  }

 protected:
  virtual const char* Key() const = 0;
  virtual bool Switch() const = 0;
  virtual void SetSwitch(bool on) = 0;
  // Tells the game about a click's new state.
  virtual void Raise(bool /*on*/) {}
  // The slide switch showing this switch, or null.
  virtual SlideButton* Slide() const { return nullptr; }
  void ShowLook(bool on);
};
