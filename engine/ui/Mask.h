#pragma once
// Masks. RectMask2D clips maskable graphics below it to its rectangle (cheap, axis
// aligned; graphics wholly outside are culled: neither drawn nor hit). Mask clips to its
// own graphic's shape (the renderer uses the stencil; rays test its rectangle). Both refuse
// rays outside themselves, so a point outside a mask misses what it holds.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RectMask2D : public Component, public ICanvasRaycastFilter {
 public:
  bool WantsUpdate() const override { return false; }
  // Shrinks the clip area: left, bottom, right, top.
  Vector4 padding{0.f};

  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
  // The clip area in world space (axis aligned).
  Rect worldClipRect() const;
  // Sets g's clip rectangle and culled flag from the enabled rect masks above it.
  static void ApplyClipping(Graphic& g);

  void OnEnable() override;
  void OnDisable() override;
  static void Fields(FieldTable<RectMask2D>& t);
};

class Mask : public Component, public ICanvasRaycastFilter {
 public:
  Mask();
  ~Mask() override;
  bool WantsUpdate() const override { return false; }
  bool showMaskGraphic = true;

  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  // How many enabled masks lie above (and on) a graphic: its stencil depth.
  static int StencilDepth(const Graphic& g);
  // The mask on g's object whose graphic g is, or null (no search while no mask lives).
  static const Mask* Of(const Graphic& g);

  void OnEnable() override;
  void OnDisable() override;
  static void Fields(FieldTable<Mask>& t);
};

}  // namespace eng
