#pragma once
// Base of widgets the player presses: interactability (its own and that of the canvas
// groups above), a selection state (normal, highlighted, pressed, selected, disabled) and a
// transition that shows it: a colour tint of the target graphic, or a swap of its sprite.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/sprite/Sprite.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;
  ENG_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier,
             fadeDuration)
};

// Sprite names per state (empty: the graphic's own sprite).
struct SpriteState {
  std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
  ENG_FIELDS(SpriteState, highlightedSprite, pressedSprite, selectedSprite, disabledSprite)
};

// A graphic that can show another sprite over its own (images implement it).
class ISpriteSwapTarget {
 public:
  virtual ~ISpriteSwapTarget() = default;
  // Empty: back to the graphic's own sprite.
  virtual void SetOverrideSprite(const std::string& spriteName) = 0;
};

class Image;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ICanvasGroupListener {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  ENG_ENUM_TABLE_MEMBER(Transition, None, ColorTint, SpriteSwap)
  ENG_ENUM_TABLE_MEMBER(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

  bool WantsUpdate() const override { return false; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag and every canvas group above allowing interaction.
  bool IsInteractable() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;

  SelectionState currentSelectionState() const;
  bool isPointerDown() const { return isPointerDown_; }
  bool isPointerInside() const { return isPointerInside_; }
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnCanvasGroupChanged() override { EvaluateAndTransition(false); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override { EvaluateAndTransition(true); }

  static void Fields(FieldTable<Selectable>& t);

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant);

 private:
  void SwapImageSprite(Image& image, SelectionState state);
  bool interactable_ = true;
  bool isPointerDown_ = false;
  bool isPointerInside_ = false;
  bool hasSelection_ = false;
  std::shared_ptr<Sprite> ownSprite_;  // an image's sprite while another is swapped in
  bool swapped_ = false;
};

}  // namespace eng
