#pragma once
// The quads an image draws for a rectangle, a sprite and its settings: simple (optionally
// keeping the sprite's aspect), sliced (nine-slice: corners keep their size, edges and centre
// stretch), and filled (horizontal, vertical, radial 90/180/360 from an origin, either way,
// by an amount). Pure geometry: the image component turns the quads into its vertices.
//
// Each quad lists its corners in order bottom-left, top-left, top-right, bottom-right for
// rectangles; a radial piece is a convex polygon of three or four points in drawing order,
// with the last point repeated when it has three.
#include <cstdint>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/sprite/Sprite.h"

namespace eng {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
ENG_ENUM_TABLE(ImageType, Simple, Sliced, Filled)
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENG_ENUM_TABLE(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
// Origins by method: Horizontal Left/Right (0/1); Vertical Bottom/Top (0/1); Radial90
// BottomLeft/TopLeft/TopRight/BottomRight (0..3); Radial180 Bottom/Left/Top/Right (0..3);
// Radial360 Bottom/Right/Top/Left (0..3).
enum class OriginHorizontal : std::uint8_t { Left, Right };
enum class OriginVertical : std::uint8_t { Bottom, Top };
enum class Origin90 : std::uint8_t { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 : std::uint8_t { Bottom, Left, Top, Right };
enum class Origin360 : std::uint8_t { Bottom, Right, Top, Left };

struct ImageMeshSettings {
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  // Sliced borders are sprite pixels over (sprite pixels per unit / reference pixels per
  // unit x multiplier): at 100 and 100 a 16-pixel border is 16 units wide.
  float referencePixelsPerUnit = 100.f;
  float pixelsPerUnitMultiplier = 1.f;
  Vector2 pivot{0.5f, 0.5f};  // of the rectangle, where a kept aspect centres the picture
};

struct ImageQuad {
  Vector2 position[4];
  Vector2 uv[4];
};

class ImageMesh {
 public:
  // Appends the quads for `rect` (local coordinates) to `out`; a null sprite draws the whole
  // white texture (uv 0..1).
  static void Generate(const Rect& rect, const Sprite* sprite, const ImageMeshSettings& settings, std::vector<ImageQuad>& out);
  // The rectangle a simple image with a kept aspect draws in.
  static Rect PreservedAspectRect(const Rect& rect, const Sprite* sprite, Vector2 pivot);
  // The size the sprite has at its own resolution (rectangle over pixels-per-unit ratio).
  static Vector2 NativeSize(const Sprite& sprite, float referencePixelsPerUnit = 100.f);
};

}  // namespace eng
