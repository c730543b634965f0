/*
 * Writes UI trees as text, one line per node. Both Dump forms run the canvas system's Update
 * first, so pending layout shows in the rectangles; Walk then descends and Line formats each node.
 * Line does no update itself, so a direct call reports the state as it stands.
 */
#include "engine/ui/UiDump.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {

namespace {

// Quotes and backslashes are escaped and a newline becomes \n in two characters, so text with line
// breaks still takes one line of the dump.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// One decimal, dropped when zero: 12.34 gives 12.3 and 12.04 gives 12. A tiny negative such as
// -0.04 formats as -0.0, is cut to -0 and ends as 0, so dumps do not differ by a sign.
std::string Num(float v) {
  std::string s = fmt::format("{:.1f}", v);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s == "-0" ? "0" : s;
}

// A node without a RectTransform gets no line, but its children are still visited.
void Walk(const GameObject* go, std::string& out) {
  if (dynamic_cast<const RectTransform*>(go->transform())) {
    out += UiDump::Line(go);
    out += '\n';
  }
  for (const Transform* t : go->transform()->children()) Walk(t->gameObject(), out);
}

}  // namespace

std::string UiDump::Line(const GameObject* go) {
  std::string line = go->transform()->GetPath();
  line += go->activeInHierarchy() ? "  active" : "  inactive";
  auto* rt = dynamic_cast<const RectTransform*>(go->transform());
  Canvas* canvas = Canvas::Of(go);
  if (rt) {
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const auto c = rt->GetWorldCorners();
    // The bounds start inside out, so the first corner replaces both. The result is the upright
    // box around the four corners, which for a rotated rect is larger than the rect itself.
    Vector2 mn(1e30f), mx(-1e30f);
    for (const Vector3& w : c) {
      const Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, w);
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
    line += fmt::format("  rect=({}, {}, {}, {})", Num(mn.x), Num(mn.y), Num(mx.x - mn.x), Num(mx.y - mn.y));
  }
  if (canvas) {
    const Canvas* s = canvas->sortingCanvas();
    line += fmt::format("  order={}:{}", s->sortingLayerName(), s->sortingOrder());
  }
  const Graphic* g = go->GetComponent<Graphic>();
  // A disabled or inactive graphic reads as no-raycast even when its raycastTarget is set.
  if (g) line += g->raycastTarget() && g->isActiveAndEnabled() ? "  raycast" : "  no-raycast";
  for (const auto& comp : go->components()) {
    // Text is an ITextContent too; the else keeps it from being printed twice.
    if (auto* t = dynamic_cast<const Text*>(comp.get()))
      line += "  text=" + Quote(t->text());
    else if (auto* c = dynamic_cast<const ITextContent*>(comp.get()))
      line += "  text=" + Quote(c->textContent());
  }
  if (auto* f = go->GetComponent<InputField>()) {
    line += "  input=" + Quote(f->text());
    if (f->isFocused()) line += " focused";
  }
  if (auto* t = go->GetComponent<Toggle>()) line += t->isOn() ? "  toggle=on" : "  toggle=off";
  if (auto* s = go->GetComponent<Slider>()) line += "  slider=" + Num(s->value());
  if (auto* s = go->GetComponent<ScrollRect>()) {
    const Vector2 p = const_cast<ScrollRect*>(s)->normalizedPosition();
    line += fmt::format("  scroll=({:.3f}, {:.3f})", p.x, p.y);
  }
  if (auto* b = go->GetComponent<Selectable>(); b && !b->IsInteractable()) line += "  disabled";
  return line;
}

std::string UiDump::Dump(const GameObject* root) {
  if (auto* sys = UiCanvasSystem::Current()) sys->Update();
  std::string out;
  if (root) Walk(root, out);
  return out;
}

std::string UiDump::Dump() {
  if (auto* sys = UiCanvasSystem::Current()) sys->Update();
  std::vector<const GameObject*> roots;
  World::Current().ForEachObject(
      [&](GameObject* g) {
        // Only parentless objects are kept; the rest are reached through them by Walk.
        if (!g->ParentObject()) roots.push_back(g);
        return true;
      },
      true);
  std::string out;
  for (const GameObject* r : roots) {
    // Only trees that hold a canvas.
    bool hasCanvas = false;
    for (const Canvas* c : r->GetComponentsInChildren<Canvas>(true)) hasCanvas = hasCanvas || c != nullptr;
    // The walk starts at the tree's top, not at the canvas, so paths and order follow the whole
    // hierarchy.
    if (hasCanvas) Walk(r, out);
  }
  return out;
}

}  // namespace eng
