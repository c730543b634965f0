/*
 * Builds one texture and a map of named sprites from a JSON index. Load reads the file and hands
 * its text to FromJson, which either decodes an image or allocates an empty page and paints shapes
 * on it from signed distances. An unreadable index, image or page size ends the load with null and
 * a reason, while a sprite with an unusable rectangle is logged and skipped. Pixels are addressed
 * from the top row down, but the finished sprites hold rectangles measured from the bottom.
 */
#include "engine/ui/sprite/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/storage/FileUtil.h"

namespace eng {

namespace {

// Wants exactly `n` numbers; a shorter or longer array is refused as a whole.
bool ReadNumbers(const nlohmann::json& j, float* out, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// The length of (x, y); most pixels of a rounded shape lie on its flat middle, at length 0,
// which needs no square root (hypot gives exactly 0 there too).
float Length(float x, float y) { return x == 0.f && y == 0.f ? 0.f : std::hypot(x, y); }

// Signed distances in pixels (negative inside) of the parts the drawn shapes are made of.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // The nearest point on the segment, as a fraction from a (0) to b (1). The clamp gives the
  // rounded ends, and a segment of zero length becomes a circle around a instead of dividing by
  // zero.
  const float k = len2 > 0.f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(x - (ax + dx * k), y - (ay + dy * k)) - radius;
}
float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
  // A radius above half the shorter side would make the straight core below negative in size.
  radius = std::min({radius, hx, hy});
  // How far the point lies beyond the core left after taking the radius off each side. Both
  // positive means a corner, measured to its arc; both negative means the nearest side decides. In
  // a 10 by 10 box at the origin with radius 2, point (5, 1) gives qx -3 and qy 1, so the result
  // is 1 - 2 = -1, one pixel inside.
  const float qx = std::abs(x - (x0 + hx)) - (hx - radius), qy = std::abs(y - (y0 + hy)) - (hy - radius);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

enum class Shape { Rect, Circle, Diamond, Rounded, Frame, Hand, Padlock, Landscape };

// Called once per sprite, so the per-pixel code compares enum values and not strings.
Shape ShapeNamed(const std::string& name) {
  if (name == "circle") return Shape::Circle;
  if (name == "diamond") return Shape::Diamond;
  if (name == "rounded") return Shape::Rounded;
  if (name == "frame") return Shape::Frame;
  if (name == "hand") return Shape::Hand;
  if (name == "padlock") return Shape::Padlock;
  if (name == "landscape") return Shape::Landscape;
  return Shape::Rect;  // "rect", and names it does not know
}

// Coverage of a placeholder shape at a pixel centre (u, v in [0, 1] across the rectangle).
float ShapeCoverage(Shape shape, float u, float v, float w, float h) {
  // Back to pixels, so that edges soften over about one pixel at whatever size. Here y grows
  // downwards, which is why the upper parts of the shapes below have the smaller fractions of h.
  const float x = u * w, y = v * h;
  if (shape == Shape::Circle) {
    const float r = std::min(w, h) * 0.5f;
    const float d = std::hypot(x - w * 0.5f, y - h * 0.5f);
    // The half centres the ramp on the edge: with r 5, a pixel centre 4.5 away from the middle is
    // fully covered, 5 away is half covered and 5.5 away is empty.
    return std::clamp(r - d + 0.5f, 0.f, 1.f);
  }
  if (shape == Shape::Diamond) {
    const float d = std::abs(u - 0.5f) * 2.f + std::abs(v - 0.5f) * 2.f;
    // d is 0 in the middle and 1 on the outline; half the shorter side scales the difference to
    // pixels. In a 20 by 20 square, d 0.95 gives 1, d 1 gives 0.5 and d 1.05 gives 0.
    return std::clamp((1.f - d) * std::min(w, h) * 0.5f + 0.5f, 0.f, 1.f);
  }
  if (shape == Shape::Rounded || shape == Shape::Frame) {
    const float r = std::min(w, h) * 0.25f;
    // The nearest point of the core inset by r. As r is a quarter of the shorter side, r stays at
    // or below w - r and h - r, which std::clamp requires.
    const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const float outer = std::clamp(r - Length(x - cx, y - cy) + 0.5f, 0.f, 1.f);
    if (shape == Shape::Rounded) return outer;
    // A frame: the rounded shape minus an inset one.
    const float t = std::max(2.f, r * 0.4f);
    // The hole keeps the outer shape's core and shrinks just the radius, so its edge runs parallel
    // to the outer one. At 40 by 40, r is 10 and t is 4, leaving a band 4 pixels wide.
    const float ix = std::clamp(x, r, w - r), iy = std::clamp(y, r, h - r);
    const float inner = std::clamp((r - t) - Length(x - ix, y - iy) + 0.5f, 0.f, 1.f);
    return std::clamp(outer - inner, 0.f, 1.f);
  }
  if (shape == Shape::Hand) {
    // A hand pointing up: the index finger, the folded fingers' palm and the thumb.
    const float s = std::min(w, h);
    const float finger = Capsule(x, y, w * 0.48f, h * 0.14f, w * 0.48f, h * 0.55f, s * 0.1f);
    const float palm = RoundedBox(x, y, w * 0.30f, h * 0.48f, w * 0.84f, h * 0.94f, s * 0.14f);
    const float thumb = Capsule(x, y, w * 0.32f, h * 0.66f, w * 0.14f, h * 0.50f, s * 0.08f);
    // The smallest distance joins the parts into one outline, without seams where they overlap.
    return std::clamp(0.5f - std::min({finger, palm, thumb}), 0.f, 1.f);
  }
  if (shape == Shape::Padlock) {
    // A padlock: a shackle arching over a rounded body with a keyhole cut through it.
    const float s = std::min(w, h);
    const float cx = w * 0.5f, cy = h * 0.38f, ring = w * 0.24f, half = s * 0.07f;
    // Half a ring above cy and two vertical legs below it. At y = cy both formulas give the same
    // distance, so the legs meet the ring without a step.
    const float arc = y <= cy ? std::abs(std::hypot(x - cx, y - cy) - ring) - half
                              : std::min(std::abs(x - (cx - ring)), std::abs(x - (cx + ring))) - half;
    const float body = RoundedBox(x, y, w * 0.14f, h * 0.45f, w * 0.86f, h * 0.96f, s * 0.1f);
    const float hole = std::min(std::hypot(x - cx, y - h * 0.64f) - s * 0.08f,
                                RoundedBox(x, y, cx - s * 0.035f, h * 0.64f, cx + s * 0.035f, h * 0.82f, s * 0.02f));
    // The minimum joins shackle and body; the maximum with the negated hole then cuts the hole out
    // of both.
    return std::clamp(0.5f - std::max(std::min(arc, body), -hole), 0.f, 1.f);
  }
  if (shape == Shape::Landscape) {
    // A picture: a frame round two hills and a sun.
    const float s = std::min(w, h);
    const float r = s * 0.2f, t = std::max(2.f, s * 0.07f);
    const float outer = RoundedBox(x, y, 0.f, 0.f, w, h, r);
    // The outer box minus one inset by t. The inner radius is smaller by the same t, so the band
    // keeps its width round the corners while r exceeds t.
    const float frame = std::max(outer, -RoundedBox(x, y, t, t, w - t, h - t, std::max(0.f, r - t)));
    // Two peaks, at 0.38 and 0.55 of the height, falling away to both sides. Since y grows
    // downwards, the smaller value is the higher ridge, and points with a larger y lie inside the
    // hills.
    const float ridge = std::min(h * 0.38f + std::abs(x - w * 0.34f) * 0.9f, h * 0.55f + std::abs(x - w * 0.74f) * 0.8f);
    const float hills = std::max(outer, ridge - y);
    const float sun = std::hypot(x - w * 0.72f, y - h * 0.28f) - s * 0.1f;
    return std::clamp(0.5f - std::min({frame, hills, sun}), 0.f, 1.f);
  }
  return 1.f;  // "rect"
}

// Overwrites the rectangle without blending, including pixels with no coverage. It does no bounds
// check of its own: the caller must have made sure that the rectangle lies inside the page. Colour
// stays constant over the whole rectangle and the shape lives in alpha alone, so soft edges carry
// no foreign colour.
void DrawPlaceholder(TextureData& tex, int x0, int yTop, int w, int h, const Color& c, const std::string& shapeName) {
  const Shape shape = ShapeNamed(shapeName);
  const auto r = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
  const auto g = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
  const auto b = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
  // A rectangle covers every pixel: one alpha for all of them.
  const auto full = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255.f));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* p = tex.pixels.data() + (static_cast<std::size_t>(yTop + y) * tex.width + x0) * 4;
    for (int x = 0; x < w; ++x, p += 4) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
      if (shape == Shape::Rect) {
        p[3] = full;
        continue;
      }
      // Sampling at pixel centres keeps shapes symmetric: for w 4, u is 0.125, 0.375, 0.625 and
      // 0.875.
      const float cov = ShapeCoverage(shape, (x + 0.5f) / w, (y + 0.5f) / h, fw, fh);
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a * cov, 0.f, 1.f) * 255.f));
    }
  }
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& indexPath, std::string& error) {
  auto text = FileUtil::ReadAllText(indexPath, &error);
  if (!text) {
    error = "cannot read sprite atlas '" + indexPath + "': " + error;
    return nullptr;
  }
  // The file's stem names the atlas and its folder anchors the image path: "ui/icons.json" gives
  // "icons" and "ui".
  const std::filesystem::path p(indexPath);
  auto atlas = FromJson(p.stem().string(), *text, p.parent_path().string(), error);
  if (!atlas) error = indexPath + ": " + error;
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& name, const std::string& json, const std::string& folder,
                                                   std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = name;
  auto tex = std::make_shared<TextureData>();
  tex->name = name;
  tex->format = TextureFormat::RGBA8;
  const bool placeholder = !j.contains("image");
  if (!placeholder) {
    if (!j["image"].is_string()) {
      error = "\"image\" must be a file name";
      return nullptr;
    }
    const std::string imagePath = (std::filesystem::path(folder) / j["image"].get<std::string>()).string();
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the data RGBA whatever the file holds, matching the format set
    // above; n receives the file's own channel count.
    stbi_uc* data = stbi_load(imagePath.c_str(), &w, &h, &n, 4);
    if (!data) {
      error = "cannot read image '" + imagePath + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
      return nullptr;
    }
    tex->width = w;
    tex->height = h;
    // Copied into the texture, so the decoder's buffer can be freed at once.
    tex->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
  } else {
    float size[2] = {0, 0};
    if (!j.contains("size") || !ReadNumbers(j["size"], size, 2) || size[0] < 1 || size[1] < 1 || size[0] > 8192 ||
        size[1] > 8192) {
      error = "a placeholder atlas needs \"size\": [width, height] (1 to 8192)";
      return nullptr;
    }
    // Fractions are cut off: 64.9 becomes 64. The range check comes first, so the result is at
    // least 1.
    tex->width = static_cast<int>(size[0]);
    tex->height = static_cast<int>(size[1]);
    // Zeroed pixels leave the gaps between sprites fully transparent.
    tex->pixels.assign(static_cast<std::size_t>(tex->width) * tex->height * 4, 0);
  }
  float ppu = 100.f;
  if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number()) ppu = j["pixelsPerUnit"].get<float>();
  if (!(ppu > 0.f)) ppu = 100.f;
  atlas->texture_ = tex;

  // Without a "sprites" object the atlas still loads, holding a texture and no sprites.
  if (j.contains("sprites") && j["sprites"].is_object()) {
    // The JSON library keeps object keys sorted, so sprites are handled in name order and not file
    // order; where placeholder rectangles overlap, the later name paints over the earlier.
    for (const auto& [spriteName, s] : j["sprites"].items()) {
      float r[4], border[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f};
      if (!s.is_object() || !s.contains("rect") || !ReadNumbers(s["rect"], r, 4)) {
        Log::Warning("Sprite atlas '{}': sprite '{}' needs \"rect\": [x, y, w, h]", name, spriteName);
        continue;
      }
      const int x = static_cast<int>(r[0]), yTop = static_cast<int>(r[1]);
      const int w = static_cast<int>(r[2]), h = static_cast<int>(r[3]);
      // DrawPlaceholder relies on this check for its writes, and it keeps outer texture
      // coordinates between 0 and 1.
      if (x < 0 || yTop < 0 || w <= 0 || h <= 0 || x + w > tex->width || yTop + h > tex->height) {
        Log::Warning("Sprite atlas '{}': sprite '{}' lies outside the {}x{} image", name, spriteName, tex->width, tex->height);
        continue;
      }
      if (s.contains("border") && !ReadNumbers(s["border"], border, 4))
        Log::Warning("Sprite atlas '{}': sprite '{}' has a bad \"border\"; none used", name, spriteName);
      if (s.contains("pivot") && !ReadNumbers(s["pivot"], pivot, 2))
        Log::Warning("Sprite atlas '{}': sprite '{}' has a bad \"pivot\"; centre used", name, spriteName);
      // Borders wider than the sprite would fold the slices over one another.
      border[0] = std::clamp(border[0], 0.f, static_cast<float>(w));
      // The right border gets what the left one leaves: at w 20, left 15 and right 10 become 15
      // and 5. Bottom and top share the height the same way.
      border[2] = std::clamp(border[2], 0.f, w - border[0]);
      border[1] = std::clamp(border[1], 0.f, static_cast<float>(h));
      border[3] = std::clamp(border[3], 0.f, h - border[1]);
      if (placeholder) {
        Color c = Color::white();
        if (s.contains("color") && s["color"].is_string()) Color::TryParseHtml(s["color"].get<std::string>(), c);
        const std::string shape = s.value("shape", std::string("rect"));
        DrawPlaceholder(*tex, x, yTop, w, h, c, shape);
      }
      // Flips from top-down to bottom-up: in an image 100 high, a sprite at 10 from the top and 20
      // high gets y 70.
      const Rect rect(static_cast<float>(x), static_cast<float>(tex->height - yTop - h), static_cast<float>(w), static_cast<float>(h));
      // Sprites share ownership of the texture, so one that is still held keeps the pixels alive
      // after the atlas is gone.
      atlas->sprites_[spriteName] = std::make_shared<Sprite>(spriteName, tex, rect, Vector4(border[0], border[1], border[2], border[3]),
                                                             Vector2(pivot[0], pivot[1]), ppu);
    }
  }
  return atlas;
}

// Unknown names give null, which callers must check for.
std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace eng
