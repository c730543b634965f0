/*
 * Creates textures from a size, a PNG, a plain colour or a checker, and reads and writes their
 * pixels on the CPU. Callers count y from the bottom while rows are stored top first, so SetPixel
 * and GetPixel both turn the row over. Sample builds on GetPixel, which applies the wrap mode to
 * each coordinate it is given.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

namespace eng {

Texture2D::Texture2D(int width, int height, std::string name) : data_(std::make_shared<TextureData>()) {
  data_->name = std::move(name);
  // At least one pixel each way, so wrapping never divides by zero and clamping has a valid range.
  data_->width = std::max(1, width);
  data_->height = std::max(1, height);
  data_->format = TextureFormat::RGBA8;
  data_->pixels.assign(static_cast<std::size_t>(data_->width) * data_->height * 4, 255);
}

Texture2D::Texture2D(std::shared_ptr<TextureData> data) : data_(std::move(data)) {
  // White is built through the size constructor, so this does not call itself again.
  if (!data_) data_ = White()->data();
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path, std::string* error) {
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    return nullptr;
  }
  auto data = std::make_shared<TextureData>();
  data->name = path;
  data->width = w;
  data->height = h;
  data->format = TextureFormat::RGBA8;
  // The last argument of stbi_load asked for four channels, so the buffer holds w * h * 4 bytes
  // whatever the file had.
  data->pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_shared<Texture2D>(std::move(data));
}

std::shared_ptr<Texture2D> Texture2D::Solid(const Color& c, int size) {
  auto t = std::make_shared<Texture2D>(size, size, "solid");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, c);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::Checker(int size, int cell, const Color& a, const Color& b) {
  auto t = std::make_shared<Texture2D>(size, size, "checker");
  cell = std::max(1, cell);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return t;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  // Built on first use and shared by all callers: an edit to its pixels would show wherever it is
  // used.
  static const std::shared_ptr<Texture2D> white = Solid(Color::white());
  return white;
}

namespace {
// Rounds to nearest: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

void Texture2D::SetPixel(int x, int y, const Color& c) {
  const int w = width(), h = height();
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  if (data_->format == TextureFormat::Alpha8) {
    // In a texture 4 high, y = 0 lands in stored row 3.
    data_->pixels[static_cast<std::size_t>(h - 1 - y) * w + x] = ToByte(c.a);
    return;
  }
  auto* p = &data_->pixels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  const int w = width(), h = height();
  x = Wrap(x, w);
  y = Wrap(y, h);
  std::size_t row = static_cast<std::size_t>(h - 1 - y);
  if (data_->format == TextureFormat::Alpha8) return {1.f, 1.f, 1.f, data_->pixels[row * w + x] / 255.f};
  const auto* p = &data_->pixels[(row * w + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

int Texture2D::Wrap(int i, int n) const {
  if (wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
  // The remainder keeps the sign of i: for n = 4, -1 gives -1, which becomes 3.
  int m = i % n;
  return m < 0 ? m + n : m;
}

Color Texture2D::Sample(float u, float v) const {
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  if (filterMode == FilterMode::Point)
    return GetPixel(static_cast<int>(std::floor(u * w)), static_cast<int>(std::floor(v * h)));
  // Pixel centres lie at half steps: at width 4, u = 0.5 gives x = 1.5, an even blend of pixels 1
  // and 2.
  float x = u * w - 0.5f, y = v * h - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
  Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
  return Color::LerpUnclamped(bottom, top, fy);
}

}  // namespace eng
