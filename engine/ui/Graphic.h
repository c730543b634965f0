#pragma once
// Base of everything drawn on a canvas: a colour, whether it receives pointer rays, whether
// masks clip it, a style preset (the "material" the renderer picks a shader by) and its
// vertices.
//
// A subclass supplies its vertices by overriding OnPopulateMesh: fill the VertexHelper in
// local space (the rect transform's pivot is the origin; rectTransform()->rect() gives the
// area), usually with color() as the vertex colour. The base draws the rect as one quad.
// Call SetVerticesDirty() when anything that changes the vertices changes (the base does
// for colour, size and enabling); the registry rebuilds dirty graphics once per frame
// before drawing, and mesh() rebuilds on demand. After OnPopulateMesh, every
// IMeshModifier component on the object edits the list, then the preDraw hook runs (a
// gradient, text bent along a curve).
// A subclass with a natural size also derives ILayoutElement (engine/ui/layout/ILayoutElement.h)
// and returns it from preferredWidth()/preferredHeight(); call SetLayoutDirty() when that
// size changes, so the enclosing layout is rebuilt.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

class Camera;
class Canvas;
class World;

// A component on a graphic's object that edits its generated vertices.
class IMeshModifier {
 public:
  IMeshModifier() { ++live_; }
  IMeshModifier(const IMeshModifier&) { ++live_; }
  IMeshModifier& operator=(const IMeshModifier&) = default;
  virtual ~IMeshModifier() { --live_; }
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // Modifiers alive in the process: with none, a rebuild does not look for them.
  static int LiveCount() { return live_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> live_{0};
};

// Components that may refuse a ray at a point (masks, canvas groups, the graphic itself).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

class Graphic : public Component, public IRectDimensionsListener, public IRectHierarchyListener {
 public:
  Graphic();
  ~Graphic() override;
  bool WantsUpdate() const override { return false; }

  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);
  bool maskable() const { return maskable_; }
  void SetMaskable(bool on);
  const std::string& material() const { return material_; }
  void SetMaterial(std::string preset);
  // Shrinks (positive) or grows (negative) the area that takes rays: left, bottom, right, top.
  Vector4 raycastPadding{0.f};

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) this object; null outside any canvas.
  Canvas* canvas() const;
  // Draw order among every graphic on screen (higher is drawn later, on top); -1 when
  // it is not drawn. Assigned when the canvases are sorted.
  int depth() const { return depth_; }

  void SetAllDirty();
  virtual void SetVerticesDirty();
  virtual void SetLayoutDirty();
  virtual void SetMaterialDirty();
  bool verticesDirty() const { return verticesDirty_; }

  // The vertices as they will be drawn, rebuilt first when dirty.
  const VertexHelper& mesh();
  // The vertices are still only in the subclass's own arrays (a text's textInfo()): mesh()
  // copies them on first request, a renderer that reads those arrays skips the copy. Never
  // while a mesh modifier or a preDraw handler edits the list.
  bool meshDeferred() const { return meshDeferred_; }
  // Rebuilds the vertices now (the registry calls it for dirty graphics).
  void Rebuild();
  // Moves on every rebuild of the vertices: a renderer that keeps the drawn copy compares it.
  std::uint64_t meshRevision() const { return meshRevision_; }
  // Runs after the mesh modifiers, before the vertices go to the renderer.
  Event<VertexHelper&> preDraw;

  // Multiplied into the vertex colours when drawing: selectable transitions cross-fade it.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c);
  // Fades the tint to `target` (only its alpha, or only its colour) over `duration`.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // The colour multiplier the renderer applies: tint and the canvas groups' alpha.
  Color drawMultiplier() const;
  // Clipping by rect masks above: when set, only the part inside clipRect (canvas space)
  // is drawn; culled graphics lie wholly outside and are neither drawn nor hit.
  bool hasClip() const { return hasClip_; }
  const Rect& clipRect() const { return clipRect_; }
  bool culled() const { return culled_; }

  // Whether the point (screen pixels, bottom-left origin) hits this graphic: every filter on
  // the way up (masks, groups) must accept it, up to the first canvas that sorts itself.
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

  // Sets the rect's size to the graphic's natural size (images: the sprite's).
  virtual void SetNativeSize() {}

  void OnValidate() override { SetAllDirty(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override;

  static void Fields(FieldTable<Graphic>& t);

 protected:
  // Fills `vh` with this graphic's vertices; the default is the rect in color().
  virtual void OnPopulateMesh(VertexHelper& vh);
  // OnPopulateMesh may leave `vh` empty and return true from here when its vertices live in
  // arrays of its own; FillDeferredMesh then copies them when the list is needed.
  virtual bool CanDeferMesh() const { return false; }
  virtual void FillDeferredMesh(VertexHelper& vh) { (void)vh; }

 private:
  friend class UiCanvasSystem;
  friend class RectMask2D;
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  bool maskable_ = true;
  std::string material_;
  Color tint_ = Color::white();
  Tween tintTween_;
  VertexHelper mesh_;
  bool verticesDirty_ = true;
  bool meshDeferred_ = false;
  std::uint64_t meshRevision_ = 0;
  int depth_ = -1;
  bool hasClip_ = false;
  Rect clipRect_;
  bool culled_ = false;
  bool queued_ = false;  // in the registry's dirty list
  // The last canvas() answer and what it was found at.
  mutable Canvas* canvas_ = nullptr;
  mutable const World* canvasWorld_ = nullptr;
  mutable std::uint64_t canvasObjects_ = 0, canvasRevision_ = 0;
  mutable bool canvasKnown_ = false;
};

}  // namespace eng
