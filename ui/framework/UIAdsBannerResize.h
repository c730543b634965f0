#pragma once
// Keeps a rectangle clear of the banner ad at the bottom of the screen: moves it up, or
// shortens it, by the banner's height while a banner shows, and puts it back when the banner
// goes. The layout is remembered once, at creation, so repeated banner events never add up.
#include <cstdint>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/RectTransform.h"

class UIAdsBannerResize : public eng::Component {
 public:
  enum class MoveMode : std::int32_t { ShiftUp = 0, ResizeBottom = 1, ShiftUpByPercent = 2 };

  eng::Ref<eng::RectTransform> targetToAdjust;  // the own rectangle when not set
  MoveMode moveMode = MoveMode::ShiftUp;
  float moveUpPercent = 100.f;
  float referenceScreenHeight = 1920.f;

  static void Fields(eng::FieldTable<UIAdsBannerResize>& t);

  void OnBannerShow();
  void OnBannerHidden();
  // The banner's height in the interface's reference units.
  float BannerHeightInReference() const;

  float baseY() const { return baseY_; }
  float baseHeight() const { return baseHeight_; }

  void Awake() override;
  void OnValidate() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  float baseY_ = 0.f;
  float baseHeight_ = 0.f;
  eng::AtomicEvent<>::Id showedId_ = 0, hideId_ = 0;
};
ENG_ENUM_TABLE(UIAdsBannerResize::MoveMode, ShiftUp, ResizeBottom, ShiftUpByPercent)
