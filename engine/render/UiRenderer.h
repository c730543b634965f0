#pragma once
// Turns the UI tree into draw batches: canvases bottom to top (sorting layer, order,
// hierarchy), each graphic's vertices in screen pixels with its tint and group alpha,
// runs of one texture, one clip rectangle and one stencil state merged into one batch.
// The batches are the same with every backend; the GL backend draws screen batches after
// the scene and world-canvas batches inside each camera's pass, in scene depth.
//
// Each sorting unit keeps what it built: a unit whose graphics kept their vertices, matrix,
// colour multiplier and clipping (and, for camera canvases, whose camera kept its view) is
// not rebuilt, so a still UI costs a comparison per graphic and no vertex work.
//
// Graphic masks (Mask) clip by stencil, one bit per nesting level: the mask's graphic sets
// its level's bit where it draws, what it holds draws where every bit up to its level is
// set, and the mask's graphic is drawn again after them to clear the bit.
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

class Canvas;
class Graphic;
class Image;
class Mask;
class Text;

struct UiVertex {
  float x, y;  // screen pixels, origin bottom-left
  float u, v;
  float r, g, b, a;
};

// A vertex of a world-space canvas: drawn by the cameras with the scene.
struct UiWorldVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// Grows without value-filling: every element the UI lists grow by is written straight after.
template <typename T>
struct NoFillAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = NoFillAllocator<U>;
  };
  NoFillAllocator() = default;
  template <typename U>
  NoFillAllocator(const NoFillAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
};
template <typename T>
using UiList = std::vector<T, NoFillAllocator<T>>;

enum class UiStencil : std::uint8_t {
  None,  // no stencil test
  Test,  // draws where the bits of levels 1..stencilDepth are all set
  Push,  // a mask's graphic: where levels 1..stencilDepth-1 are set, sets level stencilDepth
  Pop,   // the same mask again, clearing level stencilDepth
};

struct UiBatch {
  const TextureData* texture = nullptr;  // null: plain white
  bool clipped = false;
  int scissor[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
  int firstIndex = 0;  // into indices(), or worldIndices() when `world`
  int indexCount = 0;  // three a triangle, six a quad
  int canvas = 0;  // index of the sorting unit it came from
  UiStencil stencil = UiStencil::None;
  int stencilDepth = 0;
  bool colorWrite = true;  // false for a mask that hides its own graphic
  bool world = false;      // a world-space canvas's batch
  int layer = 0;           // the world canvas's object layer (cameras cull by it)
  Vector3 origin{0.f};     // the world canvas's place: cameras sort it among transparent draws
};

class UiRenderer {
 public:
  // Mask nesting the stencil buffer holds (one bit a level).
  static constexpr int kMaxMaskDepth = 8;

  // Gathers the current World's UI for a target of the given pixel size.
  void Build(int width, int height);
  // Each graphic's vertices once (a quad is four), drawn through the index lists.
  const UiList<UiVertex>& vertices() const { return vertices_; }
  const UiList<UiWorldVertex>& worldVertices() const { return worldVertices_; }
  const UiList<std::uint32_t>& indices() const { return indices_; }
  const UiList<std::uint32_t>& worldIndices() const { return worldIndices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  // Quads of screen and world batches (mask passes included).
  int quadCount() const { return static_cast<int>((indices_.size() + worldIndices_.size()) / 6); }
  bool hasWorldBatches() const { return !worldVertices_.empty(); }

  // What the last Build did: sorting units and graphics whose vertices were rebuilt.
  int rebuiltUnits() const { return rebuiltUnits_; }
  int rebuiltGraphics() const { return rebuiltGraphics_; }
  // Moves whenever the vertices or batches change (a backend re-uploads only then).
  std::uint64_t revision() const { return revision_; }

 private:
  // What a graphic's drawn vertices depend on; equal keys draw equal vertices.
  struct GraphicKey {
    const Graphic* graphic = nullptr;
    std::uint64_t revision = 0;
    const TextureData* texture = nullptr;
    Matrix4x4 model{1.f};
    float mul[4] = {0, 0, 0, 0};
    bool drawn = false;
    bool culled = false;
    bool clipped = false;
    Rect clip;
    int mask = 0;  // 0: not a mask's graphic, 1: shows its graphic, 2: hides it
    // What the graphic is, found once per vertex revision (enabling, adding or removing a
    // mask or a sprite rebuilds the vertices, so these hold while the revision does).
    const Text* text = nullptr;
    const Image* image = nullptr;
    const Mask* maskComponent = nullptr;
    std::int32_t id = 0;  // the graphic's instance id: a new graphic at a freed one's address differs
    bool operator==(const GraphicKey& o) const;
  };
  struct Unit {
    const Canvas* canvas = nullptr;
    Matrix4x4 view{1.f};  // the camera's view-projection for camera canvases
    int width = 0, height = 0;
    int layer = 0;
    std::vector<GraphicKey> keys;
    UiList<UiVertex> vertices;
    UiList<UiWorldVertex> worldVertices;
    UiList<std::uint32_t> indices, worldIndices;
    std::vector<UiBatch> batches;
  };
  struct MaskEntry {
    const void* object;
    int firstIndex, indexCount;
    const TextureData* texture;
    bool clipped;
    int scissor[4];
    bool world;
    int layer;
  };

  // The key of graphic `g` this frame; `previous` is its key of the last build, if any.
  static void MakeKey(Graphic* g, const GraphicKey* previous, GraphicKey& k);
  void BuildUnit(Unit& unit, const std::vector<Graphic*>& graphics, int canvasIndex);
  void Append(Unit& unit, const UiBatch& state);
  // Quads of four vertices from `base`, each drawn as (0, 1, 2) and (2, 3, 0).
  void AppendQuads(Unit& unit, UiBatch& state, const TextureData* texture, std::size_t quads, std::uint32_t base);
  // Indices `idx[0, count)` of vertices from `base` in `texture`'s batch; triangles with a
  // corner past `vertexCount` are left out.
  void AppendRange(Unit& unit, UiBatch& state, const TextureData* texture, const std::uint32_t* idx, std::size_t count,
                   std::uint32_t base, std::size_t vertexCount);
  void PopMask(Unit& unit, int canvasIndex);
  void Assemble();
  // Gives the first unit's screen vertices and indices back when Assemble lent them and the
  // unit was not rebuilt since.
  void Reclaim();

  std::vector<Unit> units_;
  std::vector<GraphicKey> keys_;  // scratch for the frame's keys
  std::vector<MaskEntry> masks_;  // open masks while a unit builds
  UiList<UiVertex> vertices_;
  UiList<UiWorldVertex> worldVertices_;
  UiList<std::uint32_t> indices_, worldIndices_;
  std::vector<UiBatch> batches_;
  std::uint64_t revision_ = 0;
  bool lent_ = false;  // vertices_ and indices_ hold units_[0]'s screen lists (one unit: no copy)
  int rebuiltUnits_ = 0;
  int rebuiltGraphics_ = 0;
};

}  // namespace eng
