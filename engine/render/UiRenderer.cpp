/*
 * Turns the canvases' graphics into vertex, index and batch lists, one unit per entry of the draw
 * order, and redoes only what changed. Build makes a key for each graphic of a live canvas and
 * compares the keys with those the unit was last built from; a difference sends the whole unit
 * through BuildUnit. That writes vertices in drawing space, merges neighbours of equal state into
 * one batch and keeps the open masks on a stack. Assemble then joins the units into the frame's
 * lists and moves the revision, which stays put when nothing changed.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
  // The mode is read from the root canvas, so a nested canvas follows its root.
  if (canvas.rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
  const Camera* cam = canvas.eventCamera();
  return cam ? cam : Camera::main();
}

Vector2 ToScreen(const Camera* cam, const Vector3& world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Rounds outwards so that partly covered pixels stay inside: x from 10.2 to 20.5 gives a left edge
// of 10 and a width of 11. The min and max allow for a camera that swaps the corners.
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

// An object counts as under itself.
bool IsUnder(const GameObject* go, const void* ancestor) {
  for (; go; go = go->ParentObject())
    if (go == ancestor) return true;
  return false;
}

// Scissors are compared only for clipped batches, since an unclipped one never has its rectangle
// filled in.
bool SameState(const UiBatch& a, const UiBatch& b) {
  return a.texture == b.texture && a.clipped == b.clipped && a.canvas == b.canvas && a.stencil == b.stencil &&
         a.stencilDepth == b.stencilDepth && a.colorWrite == b.colorWrite && a.world == b.world && a.layer == b.layer &&
         (!a.clipped || std::equal(a.scissor, a.scissor + 4, b.scissor));
}

// One vertex as a graphic hands it over, whatever its storage.
struct VertexIn {
  // These refer into the graphic's own arrays, so a VertexIn must not outlive them or a resize of
  // them.
  const Vector3& position;
  const Color& color;
  const Vector2& uv;
};

// Appends `n` vertices from `src(i)` in drawing space; returns the index of the first.
template <typename Src>
std::uint32_t WriteVertices(UiList<UiVertex>& screen, UiList<UiWorldVertex>& worldOut, bool world, const Camera* cam,
                            const Matrix4x4& model, const Color& mul, std::size_t n, Src src) {
  // World vertices go to their own list, and the returned base counts within that list only.
  if (world) {
    const auto base = static_cast<std::uint32_t>(worldOut.size());
    worldOut.resize(base + n);
    UiWorldVertex* out = worldOut.data() + base;
    for (std::size_t i = 0; i < n; ++i, ++out) {
      const VertexIn v = src(i);
      const Vector3 w = Vector3(model * Vector4(v.position, 1.f));
      const Color c = v.color * mul;
      *out = {w.x, w.y, w.z, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a};
    }
    return base;
  }
  const auto base = static_cast<std::uint32_t>(screen.size());
  screen.resize(base + n);
  UiVertex* out = screen.data() + base;
  if (!cam) {
    // Overlay pixels: only the x and y rows of the matrix, summed as the full product does.
    // The rows are copied out: the stores below could alias them, and would reload them.
    const float x0 = model[0][0], x1 = model[1][0], x2 = model[2][0], x3 = model[3][0];
    // The matrix is indexed column first, so model[3][1] is the y translation.
    const float y0 = model[0][1], y1 = model[1][1], y2 = model[2][1], y3 = model[3][1];
    // An untinted graphic skips the colour multiplication, which would give the same values.
    if (mul.r == 1.f && mul.g == 1.f && mul.b == 1.f && mul.a == 1.f) {
      // The copies below move two and four floats as blocks, which holds only while these types
      // are nothing but their floats.
      static_assert(sizeof(Vector2) == 2 * sizeof(float) && sizeof(Color) == 4 * sizeof(float));
      for (std::size_t i = 0; i < n; ++i, ++out) {
        const VertexIn v = src(i);
        const Vector3& p = v.position;
        out->x = (x0 * p.x + x1 * p.y) + (x2 * p.z + x3);
        out->y = (y0 * p.x + y1 * p.y) + (y2 * p.z + y3);
        // Texture coordinates and colour go over as they are, each in one move.
        std::memcpy(&out->u, &v.uv, sizeof(Vector2));
        std::memcpy(&out->r, &v.color, sizeof(Color));
      }
      return base;
    }
    const float mr = mul.r, mg = mul.g, mb = mul.b, ma = mul.a;
    for (std::size_t i = 0; i < n; ++i, ++out) {
      const VertexIn v = src(i);
      const Vector3& p = v.position;
      *out = {(x0 * p.x + x1 * p.y) + (x2 * p.z + x3), (y0 * p.x + y1 * p.y) + (y2 * p.z + y3), v.uv.x, v.uv.y,
              v.color.r * mr, v.color.g * mg, v.color.b * mb, v.color.a * ma};
    }
    return base;
  }
  for (std::size_t i = 0; i < n; ++i, ++out) {
    const VertexIn v = src(i);
    const Vector2 p = ToScreen(cam, Vector3(model * Vector4(v.position, 1.f)));
    const Color c = v.color * mul;
    *out = {p.x, p.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a};
  }
  return base;
}

}  // namespace

// The clip rectangle counts only when clipping is on, so a stale one causes no rebuild.
bool UiRenderer::GraphicKey::operator==(const GraphicKey& o) const {
  return graphic == o.graphic && revision == o.revision && texture == o.texture && drawn == o.drawn &&
         culled == o.culled &&
         clipped == o.clipped && mask == o.mask && std::equal(mul, mul + 4, o.mul) && model == o.model &&
         (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                       clip.height == o.clip.height));
}

// Fills k with what BuildUnit depends on for this graphic. `previous` is the key from the last
// build at the same place in the list, or null; it saves casts and lookups.
void UiRenderer::MakeKey(Graphic* g, const GraphicKey* previous, GraphicKey& k) {
  k.graphic = g;
  k.drawn = g && g->isActiveAndEnabled();
  // Nothing more is read from an undrawn graphic, so changes to it cause no rebuild until it is
  // drawn again.
  if (!k.drawn) return;
  k.id = g->GetInstanceID();
  // This has to come before the revision is read, or the key would describe the old vertices.
  if (g->verticesDirty()) g->Rebuild();  // moves the revision; a text's copy into mesh() may wait
  k.revision = g->meshRevision();
  // Keys are matched by pointer, and a new graphic can sit at an old one's address; the instance
  // id tells them apart, so cached casts are not carried over.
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
  // From here on the values can change without the vertices changing, so they are read afresh each
  // time.
  k.model = g->transform()->localToWorldMatrix();
  const Color m = g->drawMultiplier();
  k.mul[0] = m.r, k.mul[1] = m.g, k.mul[2] = m.b, k.mul[3] = m.a;
  k.culled = g->culled();
  k.clipped = g->hasClip();
  if (k.clipped) k.clip = g->clipRect();
  // 1 is a mask that also shows its graphic, 2 one that only writes the stencil; BuildUnit takes 0
  // as no mask.
  if (k.maskComponent && k.maskComponent->isActiveAndEnabled()) k.mask = k.maskComponent->showMaskGraphic ? 1 : 2;
}

// Makes sure the last batch has this state. Callers must do this before adding indices, because a
// new batch starts at the present end of its list.
void UiRenderer::Append(Unit& unit, const UiBatch& state) {
  if (!unit.batches.empty() && SameState(unit.batches.back(), state)) return;  // extends the last batch
  UiBatch b = state;
  b.firstIndex = static_cast<int>(state.world ? unit.worldIndices.size() : unit.indices.size());
  b.indexCount = 0;
  unit.batches.push_back(b);
}

// Every four vertices become two triangles: base 8 gives 8, 9, 10 and 10, 11, 8.
void UiRenderer::AppendQuads(Unit& unit, UiBatch& state, const TextureData* texture, std::size_t quads,
                             std::uint32_t base) {
  state.texture = texture;
  Append(unit, state);
  auto& indices = state.world ? unit.worldIndices : unit.indices;
  const std::size_t at = indices.size();
  indices.resize(at + quads * 6);
  std::uint32_t* out = indices.data() + at;
  for (std::size_t q = 0; q < quads; ++q, out += 6, base += 4) {
    out[0] = base, out[1] = base + 1, out[2] = base + 2;
    out[3] = base + 2, out[4] = base + 3, out[5] = base;
  }
  UiBatch& last = unit.batches.back();
  // Counting from the batch's start to the end of the list is right for a new batch and for one
  // that was extended.
  last.indexCount = static_cast<int>(indices.size()) - last.firstIndex;
}

// Copies a range of a graphic's indices, shifted by where its vertices start in the unit.
void UiRenderer::AppendRange(Unit& unit, UiBatch& state, const TextureData* texture, const std::uint32_t* idx,
                             std::size_t count, std::uint32_t base, std::size_t vertexCount) {
  state.texture = texture;
  Append(unit, state);
  auto& indices = state.world ? unit.worldIndices : unit.indices;
  const std::size_t at = indices.size();
  indices.resize(at + count);
  std::uint32_t* out = indices.data() + at;
  std::uint32_t highest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Tracking the highest index during the copy spares the usual case a second pass.
    highest = std::max(highest, idx[i]);
    out[i] = base + idx[i];
  }
  if (count > 0 && highest >= vertexCount) {
    // An edit cut the vertex arrays: only the triangles whose corners all exist.
    indices.resize(at);
    // With 4 vertices, triangles 0 1 2 and 2 3 4 come down to the first alone, since vertex 4 does
    // not exist.
    for (std::size_t t = 0; t + 3 <= count; t += 3)
      if (idx[t] < vertexCount && idx[t + 1] < vertexCount && idx[t + 2] < vertexCount)
        for (std::size_t c = 0; c < 3; ++c) indices.push_back(base + idx[t + c]);
  }
  UiBatch& last = unit.batches.back();
  last.indexCount = static_cast<int>(indices.size()) - last.firstIndex;
}

// Closes the innermost mask by drawing its triangles once more with the Pop stencil state and no
// colour. The stack must not be empty.
void UiRenderer::PopMask(Unit& unit, int canvasIndex) {
  const MaskEntry m = masks_.back();
  UiBatch state;
  state.texture = m.texture;
  state.clipped = m.clipped;
  std::copy(m.scissor, m.scissor + 4, state.scissor);
  state.canvas = canvasIndex;
  state.stencil = UiStencil::Pop;
  // Taken before the entry is removed, so it equals the depth the mask was pushed with: 2 for a
  // mask inside another.
  state.stencilDepth = static_cast<int>(masks_.size());
  state.colorWrite = false;
  state.world = m.world;
  state.layer = m.layer;
  masks_.pop_back();
  // A mask without triangles marked nothing, so there is nothing to undo.
  if (m.indexCount == 0) return;
  Append(unit, state);
  // The mask's own triangles again, on the vertices it already has.
  auto& arr = state.world ? unit.worldIndices : unit.indices;
  const std::size_t at = arr.size();
  // The list grows first and the iterators are taken afterwards, because growing can move the
  // storage they point into.
  arr.resize(at + static_cast<std::size_t>(m.indexCount));
  std::copy_n(arr.begin() + m.firstIndex, m.indexCount, arr.begin() + static_cast<std::ptrdiff_t>(at));
  unit.batches.back().indexCount += m.indexCount;
}

// Rebuilds all of one unit's lists. unit.keys must already match `graphics` entry for entry, since
// the two are read by the same index.
void UiRenderer::BuildUnit(Unit& unit, const std::vector<Graphic*>& graphics, int canvasIndex) {
  unit.vertices.clear();
  unit.worldVertices.clear();
  unit.indices.clear();
  unit.worldIndices.clear();
  unit.batches.clear();
  masks_.clear();
  const Canvas* canvas = unit.canvas;
  // The lists are cleared by now, so a canvas that is gone or disabled leaves an empty unit.
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  const bool world = canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
  const Camera* cam = ViewCamera(*canvas);
  const int layer = canvas->gameObject() ? canvas->gameObject()->layer : 0;
  const Vector3 origin = world ? canvas->transform()->position() : Vector3(0.f);

  for (std::size_t gi = 0; gi < graphics.size(); ++gi) {
    const GraphicKey& k = unit.keys[gi];
    if (!k.drawn) continue;
    // Before this graphic is drawn, masks that do not hold it are closed, innermost first. This
    // relies on a mask's descendants following it in the list without a break.
    Graphic* g = graphics[gi];
    while (!masks_.empty() && !IsUnder(g->gameObject(), masks_.back().object)) PopMask(unit, canvasIndex);
    // Beyond the greatest depth a mask is drawn as an ordinary graphic, tested against the masks
    // already open.
    const bool isMask = k.mask != 0 && masks_.size() < static_cast<std::size_t>(kMaxMaskDepth);
    // A mask's graphic sets its bit even where it shows nothing, so what it holds stays inside it.
    if (!isMask && (k.culled || k.mul[3] <= 0.f)) continue;
    UiBatch state;
    state.clipped = k.clipped;
    if (k.clipped) Scissor(cam, k.clip, state.scissor);
    state.canvas = canvasIndex;
    state.world = world;
    state.layer = layer;
    if (world) state.origin = origin;
    // Depth counts the masks open around this graphic. The first mask pushes 1, its children test
    // against 1, and a mask among them pushes 2. A graphic that is not maskable gets no test even
    // inside a mask.
    const int depth = static_cast<int>(masks_.size());
    if (isMask) {
      state.stencil = UiStencil::Push;
      state.stencilDepth = depth + 1;
      state.colorWrite = k.mask == 1;
    } else if (g->maskable() && depth > 0) {
      state.stencil = UiStencil::Test;
      state.stencilDepth = depth;
    }
    auto& indices = world ? unit.worldIndices : unit.indices;
    // Marks where this graphic's indices begin, so that a mask can remember them for PopMask.
    const int firstIndex = static_cast<int>(indices.size());
    const TextureData* firstTexture = k.texture;
    const Color mul(k.mul[0], k.mul[1], k.mul[2], k.mul[3]);
    if (k.text && g->meshDeferred()) {
      // A text whose vertices are still only its layout's arrays: read them there, one
      // range per material.
      const auto& subs = k.text->subMeshes();
      const auto& meshes = k.text->laidOutInfo().meshInfo;
      const std::size_t count = std::min(subs.size(), meshes.size());
      if (count > 0) firstTexture = subs.front().texture;
      for (std::size_t mi = 0; mi < count; ++mi) {
        const TextMeshInfo& m = meshes[mi];
        // Only vertices present in all three arrays are used, so a shortened array is never read
        // past its end.
        const std::size_t n = std::min({m.vertices.size(), m.uvs.size(), m.colors.size()});
        const Vector3* positions = m.vertices.data();
        const Color* colors = m.colors.data();
        const Vector2* uvs = m.uvs.data();
        const auto base = WriteVertices(unit.vertices, unit.worldVertices, world, cam, k.model, mul, n,
                                        [positions, colors, uvs](std::size_t i) {
                                          return VertexIn{positions[i], colors[i], uvs[i]};
                                        });
        // Quads need no index array. Otherwise the count is cut to whole triangles: 8 indices give
        // 6.
        if (subs[mi].quads) AppendQuads(unit, state, subs[mi].texture, n / 4, base);
        else AppendRange(unit, state, subs[mi].texture, m.triangles.data(), m.triangles.size() / 3 * 3, base, n);
      }
    } else {
      const VertexHelper& vh = g->mesh();
      const UIVertex* verts = vh.vertices().data();
      const std::size_t n = vh.vertices().size();
      // The graphic's vertices once, in drawing space; its ranges index them.
      const auto base = WriteVertices(unit.vertices, unit.worldVertices, world, cam, k.model, mul, n, [verts](std::size_t i) {
        return VertexIn{verts[i].position, verts[i].color, verts[i].uv0};
      });
      const std::uint32_t* idx = vh.indices().data();
      const int indexCount = static_cast<int>(vh.indices().size());
      auto emit = [&](const TextureData* texture, int first, int count) {
        // Keeps the range inside the index array: first 6, count 12 with 15 indices gives 6 to 15,
        // nine of them. A range wholly outside comes out empty.
        const int begin = std::max(0, first), end = std::min(first + count, indexCount);
        AppendRange(unit, state, texture, idx + begin, end > begin ? static_cast<std::size_t>(end - begin) : 0, base,
                      n);
      };
      // A text draws one range per texture; other graphics draw all with one texture.
      if (const Text* text = k.text) {
        const auto& subs = text->subMeshes();
        // PopMask redraws all the ranges of a text mask in one batch, with this first texture.
        if (!subs.empty()) firstTexture = subs.front().texture;
        for (const auto& sub : subs) emit(sub.texture, sub.firstIndex, sub.indexCount);
      } else {
        emit(k.texture, 0, indexCount);
      }
    }
    ++rebuiltGraphics_;
    // The mask goes on the stack only after its own indices are written, so the entry covers all
    // of them and the mask is not tested against itself.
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
  // Assemble swapped the lone unit's lists into the frame's; this swaps them back. It must happen
  // before the frame's lists are cleared, or the unit would lose vertices it does not plan to
  // rebuild. With no units left there is nobody to return them to.
  lent_ = false;
  if (!units_.empty()) {
    std::swap(units_[0].vertices, vertices_);
    std::swap(units_[0].indices, indices_);
  }
}

// Joins the units' lists in draw order. It is called only when something changed, so a new
// revision means new contents.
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
    // The unit receives the cleared frame lists in exchange, and their storage serves its next
    // rebuild.
    std::swap(vertices_, u.vertices);
    std::swap(indices_, u.indices);
    lent_ = true;
    // World lists and batches are copied even for one unit; only the screen lists are lent.
    worldVertices_.insert(worldVertices_.end(), u.worldVertices.begin(), u.worldVertices.end());
    worldIndices_.insert(worldIndices_.end(), u.worldIndices.begin(), u.worldIndices.end());
    batches_.insert(batches_.end(), u.batches.begin(), u.batches.end());
    return;
  }
  // Units number their vertices from zero: their indices move by the vertices before them.
  auto append = [](UiList<std::uint32_t>& to, const UiList<std::uint32_t>& from, std::uint32_t base) {
    const std::size_t at = to.size();
    to.resize(at + from.size());
    // If earlier units hold 8 vertices, index 3 of this one becomes 11.
    for (std::size_t i = 0; i < from.size(); ++i) to[at + i] = from[i] + base;
  };
  for (const Unit& u : units_) {
    // Both bases, and the vertex counts passed below, must be read before this unit's own data is
    // added.
    const int screenBase = static_cast<int>(indices_.size()), worldBase = static_cast<int>(worldIndices_.size());
    append(indices_, u.indices, static_cast<std::uint32_t>(vertices_.size()));
    append(worldIndices_, u.worldIndices, static_cast<std::uint32_t>(worldVertices_.size()));
    vertices_.insert(vertices_.end(), u.vertices.begin(), u.vertices.end());
    worldVertices_.insert(worldVertices_.end(), u.worldVertices.begin(), u.worldVertices.end());
    for (UiBatch b : u.batches) {
      // A batch's start moves by the indices before it, counted in its own list, world or screen.
      b.firstIndex += b.world ? worldBase : screenBase;
      batches_.push_back(b);
    }
  }
}

// Brings the frame's lists up to date for a target of this size; the two counters tell how much
// this call rebuilt.
void UiRenderer::Build(int width, int height) {
  rebuiltUnits_ = 0;
  rebuiltGraphics_ = 0;
  UiCanvasSystem* ui = UiCanvasSystem::Current();
  if (!ui) {
    // The first call without a canvas system empties the frame; later ones find nothing left and
    // leave the revision alone.
    if (!units_.empty() || !batches_.empty()) {
      units_.clear();
      Assemble();
    }
    return;
  }
  // The canvas system updates first, so the order and the graphics read below are current.
  ui->Update();
  const auto& order = ui->DrawOrder();
  bool changed = units_.size() != order.size();
  // Units are only added here. Surplus ones go after the loop, and the size difference has already
  // set `changed`.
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
        // The old key is looked up by position, so inserting a graphic makes those after it start
        // without one.
        const GraphicKey* previous =
            gi < unit.keys.size() && unit.keys[gi].graphic == g && unit.keys[gi].drawn ? &unit.keys[gi] : nullptr;
        GraphicKey& k = keys_.emplace_back();  // written in place: a key is a matrix and more
        MakeKey(g, previous, k);
        anyClip = anyClip || k.clipped;
      }
    }
    // Camera canvases move with their camera; world canvases only through their clip rectangles.
    Matrix4x4 view(1.f);
    const Camera* cam = live ? ViewCamera(*canvas) : nullptr;
    const bool world = live && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace;
    // For overlay canvases and unclipped world canvases the view stays the identity, so camera
    // movement does not rebuild them.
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
    // BuildUnit reads unit.keys, so the new keys go in first; the old ones' storage returns to
    // keys_ for the next canvas.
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
