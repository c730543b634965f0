/*
 * Keeps a graphic's vertices, tint and canvas lookup current while doing as little work as
 * possible. Setters only mark what they affect: vertex changes queue the graphic with the canvas
 * system, size changes go to the layout rebuilder, and material changes mark the draw order.
 * Rebuild later regenerates the vertices, or leaves them deferred until mesh() asks for them. Tint
 * and group alpha stay out of the vertices and are combined in drawMultiplier, so fades need no
 * rebuild. Enabling marks everything again, which is why several callbacks can ignore an inactive
 * graphic.
 */
#include "engine/ui/Graphic.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const {
  Transform* t = transform();
  // Nearly always exactly a RectTransform: then no walk of the class hierarchy.
  if (t && typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  return dynamic_cast<RectTransform*>(t);
}

Canvas* Graphic::canvas() const {
  const GameObject* go = gameObject();
  // Cached while nothing that could change the answer moved: objects, components and the
  // hierarchy (the World's version) and canvases (their revision). Only for an active
  // graphic, whose canvases above run their enable hooks when switched.
  World* world = World::CurrentOrNull();
  if (!go || !world || !go->activeInHierarchy()) return Canvas::Of(go);
  const std::uint64_t objects = world->objectsVersion(), canvases = Canvas::Revision();
  // The version checks come first, so canvas_ is dereferenced only if nothing has moved since it
  // was stored. canvasKnown_ tells a remembered null, meaning no canvas, from a lookup never made.
  if (canvasKnown_ && canvasWorld_ == world && canvasObjects_ == objects && canvasRevision_ == canvases &&
      (!canvas_ || (canvas_->enabled() && !canvas_->IsDestroying())))
    return canvas_;
  canvas_ = Canvas::Of(go);
  canvasWorld_ = world;
  canvasObjects_ = objects;
  canvasRevision_ = canvases;
  canvasKnown_ = true;
  return canvas_;
}

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool on) { raycastTarget_ = on; }

void Graphic::SetMaskable(bool on) {
  if (on == maskable_) return;
  maskable_ = on;
  SetMaterialDirty();
}

void Graphic::SetMaterial(std::string preset) {
  if (preset == material_) return;
  material_ = std::move(preset);
  SetMaterialDirty();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  // Set even on an inactive graphic, so mesh() still rebuilds on demand; joining the queue waits
  // for OnEnable, which marks everything again.
  verticesDirty_ = true;
  if (!isActiveAndEnabled()) return;
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkGraphicDirty(this);
}

void Graphic::SetLayoutDirty() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetMaterialDirty() {
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
}

const VertexHelper& Graphic::mesh() {
  // Must come before the deferred test, because Rebuild decides whether the copy is deferred.
  if (verticesDirty_) Rebuild();
  if (meshDeferred_) {
    meshDeferred_ = false;
    FillDeferredMesh(mesh_);
  }
  return mesh_;
}

void Graphic::Rebuild() {
  // Cleared before the vertices are generated, so a change made during the rebuild marks the
  // graphic dirty again.
  verticesDirty_ = false;
  meshDeferred_ = false;
  // Unique across graphics, so a new graphic at a freed one's address never matches its old copy.
  static std::uint64_t revisions = 0;
  meshRevision_ = ++revisions;
  mesh_.Clear();
  // Without a rect transform the mesh stays empty and no modifier or handler runs, though the
  // revision has already moved on. OnPopulateMesh can therefore rely on having one.
  if (!rectTransform()) return;
  bool modifiers = false;
  if (IMeshModifier::LiveCount() > 0)
    for (const auto& c : gameObject()->components())
      if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->isActiveAndEnabled()) modifiers = true;
  // Called even when the list ends up deferred. CanDeferMesh is asked only afterwards, so its
  // answer may depend on what was just generated.
  OnPopulateMesh(mesh_);
  // Edits need the list itself; otherwise a subclass may keep its vertices where they are.
  if (!modifiers && preDraw.Count() == 0 && CanDeferMesh()) {
    meshDeferred_ = true;
    return;
  }
  // Edits are coming, so vertices held by the subclass are copied in first; modifiers then run in
  // component order, each on the result of the one before.
  if (CanDeferMesh()) FillDeferredMesh(mesh_);
  if (modifiers)
    for (const auto& c : gameObject()->components())
      if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->isActiveAndEnabled()) m->ModifyMesh(mesh_);
  preDraw.Invoke(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = rectTransform()->rect();
  vh.AddRect(r.min(), r.max(), color_);
}

void Graphic::SetTint(const Color& c) {
  // A running fade would overwrite this tint on its next step.
  tintTween_.Kill();
  tint_ = c;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  tintTween_.Kill();
  // Channels not selected keep their current value: fading alpha to 0.5 from a tint of (1, 0, 0,
  // 1) aims at (1, 0, 0, 0.5).
  Color goal = tint_;
  if (useRGB) {
    goal.r = target.r;
    goal.g = target.g;
    goal.b = target.b;
  }
  if (useAlpha) goal.a = target.a;
  // An inactive graphic jumps straight to the goal instead of starting a tween.
  if (duration <= 0.f || !isActiveAndEnabled()) {
    tint_ = goal;
    return;
  }
  const Color from = tint_;
  // The tween's callback holds this bare pointer, so the tween is linked to the component and also
  // killed in OnDisable and OnDestroy.
  Graphic* self = this;
  tintTween_ = Tween::FromTo<float>(0.f, 1.f, duration, [self, from, goal](float t) {
                 self->tint_ = Color::Lerp(from, goal, t);
               })
                   .SetLink(this)
                   .SetIgnoreTimeScale(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white is a placeholder: with useRGB false only the alpha is taken.
  CrossFadeColor(Color(1.f, 1.f, 1.f, alpha), duration, ignoreTimeScale, true, false);
}

Color Graphic::drawMultiplier() const {
  Color m = tint_;
  // A tint alpha of 0.5 under a group at 0.5 draws at 0.25.
  m.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return m;
}

// Asks only the filters: neither the graphic's own rectangle nor raycastTarget is examined here,
// so a caller has to account for those itself.
bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const GameObject* g = gameObject(); g; g = g->ParentObject()) {
    bool stop = false;
    for (const auto& c : g->components()) {
      if (c->IsDestroying()) continue;
      // The walk ends after this object, so filters beside the self-sorting canvas are still
      // asked.
      if (auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting()) stop = true;
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        // Once a group ignores its parents, groups met later are skipped, but masks and other
        // filters further up can still refuse the ray.
        if (!group->enabled() || ignoreParentGroups) continue;
        // Set before the group is asked, yet it affects only later groups; this one still has its
        // say.
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        continue;
      }
      if (!c->isActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    if (stop) break;
  }
  return true;
}

void Graphic::OnEnable() {
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
  SetAllDirty();
}

void Graphic::OnDisable() {
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
  tintTween_.Kill();
  // Marked directly because SetLayoutDirty does nothing once the object is inactive, and the
  // layout above must still close the gap.
  if (RectTransform* rt = rectTransform(); rt && rt->parentRectTransform())
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnDestroy() { tintTween_.Kill(); }

void Graphic::OnRectTransformDimensionsChange() {
  if (isActiveAndEnabled()) SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
  if (!isActiveAndEnabled()) return;
  if (auto* sys = UiCanvasSystem::Current()) sys->MarkOrderDirty();
  SetAllDirty();
}

void Graphic::Fields(FieldTable<Graphic>& t) {
  t.Property<Color>(
      "color", [](const Graphic& g) { return g.color_; }, [](Graphic& g, Color c) { g.SetColor(c); });
  t.Property<bool>(
      "raycastTarget", [](const Graphic& g) { return g.raycastTarget_; },
      [](Graphic& g, bool v) { g.SetRaycastTarget(v); });
  t.Property<bool>(
      "maskable", [](const Graphic& g) { return g.maskable_; }, [](Graphic& g, bool v) { g.SetMaskable(v); });
  t.Property<std::string>(
      "material", [](const Graphic& g) { return g.material_; },
      [](Graphic& g, std::string v) { g.SetMaterial(std::move(v)); });
  // A plain field without a setter, so writing it marks nothing dirty by itself.
  t.Field("raycastPadding", &Graphic::raycastPadding);
}

}  // namespace eng
