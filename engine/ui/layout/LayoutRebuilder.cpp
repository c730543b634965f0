/*
 * Decides which rectangles need a new layout and runs the passes over them. Marking climbs from a
 * changed rectangle through parents with an active group and hands the topmost one to the current
 * UiCanvasSystem. Rebuilding walks the tree below a root four times, calculating and then setting
 * one axis before the other. The LayoutUtility queries merge the elements of one object into a
 * single value, which groups and fitters use to size.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

namespace {

// The list holds plain pointers to components the object owns, so it is good only while those
// components live.
template <typename I>
void Collect(const GameObject* go, std::vector<I*>& out) {
  out.clear();
  for (const auto& c : go->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && c->isActiveAndEnabled() && !c->IsDestroying()) out.push_back(i);
}

template <typename I>
bool Has(const GameObject* go) {
  for (const auto& c : go->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return true;
  return false;
}

bool ValidLayoutGroup(const RectTransform* rect) {
  return rect && rect->gameObject() && Has<ILayoutGroup>(rect->gameObject());
}

bool ValidController(const RectTransform* rect) {
  return rect && rect->gameObject() && Has<ILayoutController>(rect->gameObject());
}

void Calculate(RectTransform* rect, bool horizontal) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutElement*> elements;
  Collect(go, elements);
  // An object with neither elements nor a group ends the walk, and nothing below it is calculated.
  if (elements.empty() && !Has<ILayoutGroup>(go)) return;
  // Children first: a group's sizes come from its children's.
  for (Transform* c : rect->children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) Calculate(rc, horizontal);
  Collect(go, elements);  // a child's step may have changed what is here
  for (ILayoutElement* e : elements) {
    if (horizontal)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform* rect, bool horizontal) {
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  std::vector<ILayoutController*> controllers;
  Collect(go, controllers);
  // An object without a controller ends the walk here too, so a group further down needs its own
  // root.
  if (controllers.empty()) return;
  // Parents first: a group sets its children's sizes before they lay out theirs. On one
  // object the self controllers (fitters) go before the groups.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (Transform* c : rect->children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) Control(rc, horizontal);
}

// Picks one value among the object's elements: a higher priority replaces the result even with a
// smaller value, and equal priorities keep the larger. A text preferring 120 at priority 0 loses
// to a LayoutElement giving 80 at priority 1.
float LayoutProperty(const RectTransform* rect, float (ILayoutElement::*get)() const, float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float value = fallback;
  int best = std::numeric_limits<int>::min();
  for (const auto& c : rect->gameObject()->components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
    const int priority = e->layoutPriority();
    if (priority < best) continue;
    const float v = (e->*get)();
    // Skipped before best is raised, so an element that gives no value does not block those of
    // lower priority.
    if (v < 0.f) continue;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

long gRebuilds = 0;

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float mn = GetMinSize(rect, axis);
  const float pref =
      LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.f);
  // Never below min: a min of 100 with a preferred of 80 gives 100.
  return mn > pref ? mn : pref;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.f);
}

bool LayoutUtility::IsIgnored(const RectTransform* rect) {
  // A null rectangle also counts as ignored, so callers need no check of their own.
  if (!rect || !rect->gameObject() || !rect->gameObject()->activeInHierarchy()) return true;
  for (const auto& c : rect->gameObject()->components())
    if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get()); i && c->isActiveAndEnabled() && i->ignoreLayout())
      return true;
  return false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (ILayoutController::LiveCount() == 0) return;  // no group or fitter to rebuild
  if (!rect || !rect->gameObject() || rect->gameObject()->IsDestroying()) return;
  UiCanvasSystem* sys = UiCanvasSystem::Current();
  if (!sys) return;
  RectTransform* root = rect;
  while (true) {
    RectTransform* parent = root->parentRectTransform();
    // The climb ends at the first parent without an active group, even if one further up has a
    // group.
    if (!ValidLayoutGroup(parent)) break;
    root = parent;
  }
  // Nothing above arranges this rectangle and nothing on it controls a size, so a rebuild would
  // have no effect.
  if (root == rect && !ValidController(rect)) return;
  sys->MarkLayoutRoot(root);
}

// The vertical half has to come second, because heights can depend on the final widths, as the row
// count of a flexible grid does.
void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root || !root->gameObject()) return;
  ++gRebuilds;
  Calculate(root, true);
  Control(root, true);
  Calculate(root, false);
  Control(root, false);
}

// Starts at the given rectangle at once, without climbing to its layout root or queuing anything,
// so groups above it are not updated.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }

long LayoutRebuilder::RebuildCount() { return gRebuilds; }

}  // namespace eng
