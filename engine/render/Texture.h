#pragma once
// A texture as materials and renderers use it: shared pixels (TextureData, which the UI's
// sprite and glyph atlases also hand out) with the sampling state the shaders apply.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
 public:
  // An RGBA8 texture of opaque white.
  Texture2D(int width, int height, std::string name = {});
  explicit Texture2D(std::shared_ptr<TextureData> data);

  // Reads a PNG; null with `error` set when the file is missing or not an image.
  static std::shared_ptr<Texture2D> LoadPNG(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> Solid(const Color& c, int size = 4);
  // A checker of two colours, `cell` pixels a square.
  static std::shared_ptr<Texture2D> Checker(int size, int cell, const Color& a, const Color& b);
  // The default of every texture property.
  static const std::shared_ptr<Texture2D>& White();

  int width() const { return data_->width; }
  int height() const { return data_->height; }
  const std::string& name() const { return data_->name; }
  const std::shared_ptr<TextureData>& data() const { return data_; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // x from the left, y from the bottom (texture coordinates' orientation).
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Sampled at uv with the texture's wrap and filter, as the shaders sample it.
  Color Sample(float u, float v) const;
  // After pixel edits: the backend uploads again.
  void Apply() { data_->MarkChanged(); }

 private:
  int Wrap(int i, int n) const;
  std::shared_ptr<TextureData> data_;
};

}  // namespace eng
