#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvasSystem.h"

namespace eng {
namespace {

// The camera a canvas's points go through to reach the screen (null: overlay pixels).
const Camera* ViewCamera(const Canvas& canvas) {
  if (canvas.rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
  const Camera* cam = canvas.eventCamera();
  return cam ? cam : Camera::main();
}

Vector2 ToScreen(const Camera* cam, const Vector3& world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void Scissor(const Camera* cam, const Rect& clip, int out[4]) {
  Vector2 a = ToScreen(cam, {clip.xMin(), clip.yMin(), 0.f});
  Vector2 b = ToScreen(cam, {clip.xMax(), clip.yMax(), 0.f});
  float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
  float x1 = std::ceil(std::max(a.x, b.x)), y1 = std::ceil(std::max(a.y, b.y));
  out[0] = static_cast<int>(x0);
  out[1] = static_cast<int>(y0);
  out[2] = std::max(0, static_cast<int>(x1 - x0));
  out[3] = std::max(0, static_cast<int>(y1 - y0));
}

bool IsUnder(const GameObject* go, const void* ancestor) {
  for (; go; go = go->ParentObject())
    if (go == ancestor) return true;
  return false;
}

bool SameState(const UiBatch& a, const UiBatch& b) {
  return a.texture == b.texture && a.clipped == b.clipped && a.canvas == b.canvas && a.stencil == b.stencil &&
         a.stencilDepth == b.stencilDepth && a.colorWrite == b.colorWrite && a.world == b.world && a.layer == b.layer &&
         (!a.clipped || std::equal(a.scissor, a.scissor + 4, b.scissor));
}

}  // namespace

bool UiRenderer::GraphicKey::operator==(const GraphicKey& o) const {
  return graphic == o.graphic && revision == o.revision && texture == o.texture && drawn == o.drawn &&
         culled == o.culled &&
         clipped == o.clipped && mask == o.mask && std::equal(mul, mul + 4, o.mul) && model == o.model &&
         (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                       clip.height == o.clip.height));
}

void UiRenderer::MakeKey(Graphic* g, const GraphicKey* previous, GraphicKey& k) {
  k.graphic = g;
  k.drawn = g && g->isActiveAndEnabled();
  if (!k.drawn) return;
  k.id = g->GetInstanceID();
  g->mesh();  // rebuilds dirty vertices, moving the revision
  k.revision = g->meshRevision();
  if (previous && previous->id != k.id) previous = nullptr;
  if (previous && previous->revision == k.revision) {
    k.texture = previous->texture;
    k.text = previous->text;
    k.image = previous->image;
    k.maskComponent = previous->maskComponent;
  } else {
    if (!g->rectTransform()) {
      k.drawn = false;
      return;
    }
    // What kind of graphic it is holds for its life; its texture and mask go with its vertices.
    if (previous) {
      k.text = previous->text;
      k.image = previous->image;
    } else {
      k.text = dynamic_cast<const Text*>(g);
      k.image = k.text ? nullptr : dynamic_cast<const Image*>(g);
    }
    if (k.image) k.texture = k.image->texture();
    k.maskComponent = Mask::Of(*g);
  }
  k.model = g->transform()->localToWorldMatrix();
  const Color m = g->drawMultiplier();
  k.mul[0] = m.r, k.mul[1] = m.g, k.mul[2] = m.b, k.mul[3] = m.a;
  k.culled = g->culled();
  k.clipped = g->hasClip();
  if (k.clipped) k.clip = g->clipRect();
  if (k.maskComponent && k.maskComponent->isActiveAndEnabled()) k.mask = k.maskComponent->showMaskGraphic ? 1 : 2;
}

void UiRenderer::Append(Unit& unit, const UiBatch& state) {
  if (!unit.batches.empty() && SameState(unit.batches.back(), state)) return;  // extends the last batch
  UiBatch b = state;
  b.firstIndex = static_cast<int>(state.world ? unit.worldIndices.size() : unit.indices.size());
  b.indexCount = 0;
  unit.batches.push_back(b);
}

void UiRenderer::PopMask(Unit& unit, int canvasIndex) {
  const MaskEntry m = masks_.back();
  UiBatch state;
  state.texture = m.texture;
  state.clipped = m.clipped;
  std::copy(m.scissor, m.scissor + 4, state.scissor);
  state.canvas = canvasIndex;
  state.stencil = UiStencil::Pop;
  state.stencilDepth = static_cast<int>(masks_.size());
  state.colorWrite = false;
  state.world = m.world;
  state.layer = m.layer;
  masks_.pop_back();
  if (m.indexCount == 0) return;
  Append(unit, state);
  // The mask's own triangles again, on the vertices it already has.
  std::vector<std::uint32_t>& arr = state.world ? unit.worldIndices : unit.indices;
  const std::size_t at = arr.size();
  arr.resize(at + static_cast<std::size_t>(m.indexCount));
  std::copy_n(arr.begin() + m.firstIndex, m.indexCount, arr.begin() + static_cast<std::ptrdiff_t>(at));
  unit.batches.back().indexCount += m.indexCount;
}

void UiRenderer::BuildUnit(Unit& unit, const std::vector<Graphic*>& graphics, int canvasIndex) {
  unit.vertices.clear();
  unit.worldVertices.clear();
  unit.indices.clear();
  unit.worldIndices.clear();
  unit.batches.clear();
  masks_.clear();
  const Canvas* canvas = unit.canvas;
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  const bool world = canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
  const Camera* cam = ViewCamera(*canvas);
  const int layer = canvas->gameObject() ? canvas->gameObject()->layer : 0;
  const Vector3 origin = world ? canvas->transform()->position() : Vector3(0.f);

  for (std::size_t gi = 0; gi < graphics.size(); ++gi) {
    const GraphicKey& k = unit.keys[gi];
    if (!k.drawn) continue;
    Graphic* g = graphics[gi];
    while (!masks_.empty() && !IsUnder(g->gameObject(), masks_.back().object)) PopMask(unit, canvasIndex);
    const bool isMask = k.mask != 0 && masks_.size() < static_cast<std::size_t>(kMaxMaskDepth);
    // A mask's graphic sets its bit even where it shows nothing, so what it holds stays inside it.
    if (!isMask && (k.culled || k.mul[3] <= 0.f)) continue;
    const VertexHelper& vh = g->mesh();
    const Color mul(k.mul[0], k.mul[1], k.mul[2], k.mul[3]);
    UiBatch state;
    state.clipped = k.clipped;
    if (k.clipped) Scissor(cam, k.clip, state.scissor);
    state.canvas = canvasIndex;
    state.world = world;
    state.layer = layer;
    if (world) state.origin = origin;
    const int depth = static_cast<int>(masks_.size());
    if (isMask) {
      state.stencil = UiStencil::Push;
      state.stencilDepth = depth + 1;
      state.colorWrite = k.mask == 1;
    } else if (g->maskable() && depth > 0) {
      state.stencil = UiStencil::Test;
      state.stencilDepth = depth;
    }
    std::vector<std::uint32_t>& indices = world ? unit.worldIndices : unit.indices;
    const int firstIndex = static_cast<int>(indices.size());
    const TextureData* firstTexture = k.texture;
    const int indexCount = static_cast<int>(vh.indices().size());
    // The graphic's vertices once, in drawing space; its ranges index them.
    const UIVertex* verts = vh.vertices().data();
    const std::size_t vertexCount = vh.vertices().size();
    const auto vertexBase = static_cast<std::uint32_t>(world ? unit.worldVertices.size() : unit.vertices.size());
    if (world) {
      unit.worldVertices.resize(vertexBase + vertexCount);
      UiWorldVertex* out = unit.worldVertices.data() + vertexBase;
      for (std::size_t i = 0; i < vertexCount; ++i, ++out) {
        const UIVertex& v = verts[i];
        const Vector3 w = Vector3(k.model * Vector4(v.position, 1.f));
        const Color c = v.color * mul;
        *out = {w.x, w.y, w.z, v.uv0.x, v.uv0.y, c.r, c.g, c.b, c.a};
      }
    } else {
      unit.vertices.resize(vertexBase + vertexCount);
      UiVertex* out = unit.vertices.data() + vertexBase;
      if (!cam) {
        // Overlay pixels: only the x and y rows of the matrix, summed as the full product does.
        const Matrix4x4& m = k.model;
        const bool plain = mul.r == 1.f && mul.g == 1.f && mul.b == 1.f && mul.a == 1.f;
        for (std::size_t i = 0; i < vertexCount; ++i, ++out) {
          const UIVertex& v = verts[i];
          const Vector3& p = v.position;
          const float x = (m[0][0] * p.x + m[1][0] * p.y) + (m[2][0] * p.z + m[3][0]);
          const float y = (m[0][1] * p.x + m[1][1] * p.y) + (m[2][1] * p.z + m[3][1]);
          const Color c = plain ? v.color : v.color * mul;
          *out = {x, y, v.uv0.x, v.uv0.y, c.r, c.g, c.b, c.a};
        }
      } else {
        for (std::size_t i = 0; i < vertexCount; ++i, ++out) {
          const UIVertex& v = verts[i];
          const Vector2 p = ToScreen(cam, Vector3(k.model * Vector4(v.position, 1.f)));
          const Color c = v.color * mul;
          *out = {p.x, p.y, v.uv0.x, v.uv0.y, c.r, c.g, c.b, c.a};
        }
      }
    }
    auto emit = [&](const TextureData* texture, int first, int count) {
      state.texture = texture;
      Append(unit, state);
      const int begin = std::max(0, first), end = std::min(first + count, indexCount);
      if (end > begin) {
        const std::uint32_t* idx = vh.indices().data();
        const std::size_t at = indices.size();
        indices.resize(at + static_cast<std::size_t>(end - begin));
        std::uint32_t* out = indices.data() + at;
        for (int i = begin; i < end; ++i) *out++ = vertexBase + idx[i];
      }
      UiBatch& last = unit.batches.back();
      last.indexCount = static_cast<int>(indices.size()) - last.firstIndex;
    };
    // A text draws one range per texture; other graphics draw all with one texture.
    if (const Text* text = k.text) {
      const auto& subs = text->subMeshes();
      if (!subs.empty()) firstTexture = subs.front().texture;
      for (const auto& sub : subs) emit(sub.texture, sub.firstIndex, sub.indexCount);
    } else {
      emit(k.texture, 0, indexCount);
    }
    ++rebuiltGraphics_;
    if (isMask) {
      MaskEntry m;
      m.object = g->gameObject();
      m.firstIndex = firstIndex;
      m.indexCount = static_cast<int>(indices.size()) - firstIndex;
      m.texture = firstTexture;
      m.clipped = state.clipped;
      m.world = world;
      m.layer = layer;
      std::copy(state.scissor, state.scissor + 4, m.scissor);
      masks_.push_back(m);
    }
  }
  while (!masks_.empty()) PopMask(unit, canvasIndex);
  // Batches that ended up empty (a range with no indices) draw nothing.
  std::erase_if(unit.batches, [](const UiBatch& b) { return b.indexCount == 0; });
}

void UiRenderer::Reclaim() {
  // Only while the lone unit was not rebuilt since: then vertices_ still holds its vertices.
  if (!lent_) return;
  lent_ = false;
  if (!units_.empty()) {
    std::swap(units_[0].vertices, vertices_);
    std::swap(units_[0].indices, indices_);
  }
}

void UiRenderer::Assemble() {
  Reclaim();
  ++revision_;
  vertices_.clear();
  worldVertices_.clear();
  indices_.clear();
  worldIndices_.clear();
  batches_.clear();
  if (units_.size() == 1) {
    // One unit: its screen lists are the frame's, lent rather than copied.
    Unit& u = units_[0];
    std::swap(vertices_, u.vertices);
    std::swap(indices_, u.indices);
    lent_ = true;
    worldVertices_.insert(worldVertices_.end(), u.worldVertices.begin(), u.worldVertices.end());
    worldIndices_.insert(worldIndices_.end(), u.worldIndices.begin(), u.worldIndices.end());
    batches_.insert(batches_.end(), u.batches.begin(), u.batches.end());
    return;
  }
  // Units number their vertices from zero: their indices move by the vertices before them.
  auto append = [](std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from, std::uint32_t base) {
    const std::size_t at = to.size();
    to.resize(at + from.size());
    for (std::size_t i = 0; i < from.size(); ++i) to[at + i] = from[i] + base;
  };
  for (const Unit& u : units_) {
    const int screenBase = static_cast<int>(indices_.size()), worldBase = static_cast<int>(worldIndices_.size());
    append(indices_, u.indices, static_cast<std::uint32_t>(vertices_.size()));
    append(worldIndices_, u.worldIndices, static_cast<std::uint32_t>(worldVertices_.size()));
    vertices_.insert(vertices_.end(), u.vertices.begin(), u.vertices.end());
    worldVertices_.insert(worldVertices_.end(), u.worldVertices.begin(), u.worldVertices.end());
    for (UiBatch b : u.batches) {
      b.firstIndex += b.world ? worldBase : screenBase;
      batches_.push_back(b);
    }
  }
}

void UiRenderer::Build(int width, int height) {
  rebuiltUnits_ = 0;
  rebuiltGraphics_ = 0;
  UiCanvasSystem* ui = UiCanvasSystem::Current();
  if (!ui) {
    if (!units_.empty() || !batches_.empty()) {
      units_.clear();
      Assemble();
    }
    return;
  }
  ui->Update();
  const auto& order = ui->DrawOrder();
  bool changed = units_.size() != order.size();
  if (units_.size() < order.size()) units_.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const CanvasBatch& cb = order[i];
    Unit& unit = units_[i];
    const Canvas* canvas = cb.canvas;
    const bool live = canvas && canvas->isActiveAndEnabled();
    keys_.clear();
    bool anyClip = false;
    if (live) {
      for (std::size_t gi = 0; gi < cb.graphics.size(); ++gi) {
        Graphic* g = cb.graphics[gi];
        const GraphicKey* previous =
            gi < unit.keys.size() && unit.keys[gi].graphic == g && unit.keys[gi].drawn ? &unit.keys[gi] : nullptr;
        GraphicKey k;
        MakeKey(g, previous, k);
        anyClip = anyClip || k.clipped;
        keys_.push_back(k);
      }
    }
    // Camera canvases move with their camera; world canvases only through their clip rectangles.
    Matrix4x4 view(1.f);
    const Camera* cam = live ? ViewCamera(*canvas) : nullptr;
    const bool world = live && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
    if (cam && (!world || anyClip)) view = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const int layer = live && canvas->gameObject() ? canvas->gameObject()->layer : 0;
    const bool same = unit.canvas == canvas && unit.width == width && unit.height == height && unit.view == view &&
                      unit.layer == layer && unit.keys == keys_;
    if (same) continue;
    unit.canvas = canvas;
    unit.layer = layer;
    unit.width = width;
    unit.height = height;
    unit.view = view;
    std::swap(unit.keys, keys_);
    if (i == 0) lent_ = false;  // the unit writes its own buffer again; what vertices_ holds is stale
    BuildUnit(unit, cb.graphics, static_cast<int>(i));
    ++rebuiltUnits_;
    changed = true;
  }
  if (units_.size() > order.size()) units_.resize(order.size());
  if (changed) Assemble();
}

}  // namespace eng
