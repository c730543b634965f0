/*
 * Draws a sprite by handing the rect and a block of settings to ImageMesh and copying the
 * resulting quads into the vertex list. Nearly all setters go through Set, which ignores unchanged
 * values and otherwise marks the vertices, plus the layout when the preferred size may differ. The
 * preferred sizes come from the same sprite and settings, so layout and drawing agree on the
 * scale. For data, the sprite travels as a SpriteField: by name when read, by shared pointer when
 * cloned.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/sprite/SpriteLibrary.h"

namespace eng {

void Image::Changed(bool layout) {
  SetVerticesDirty();
  if (layout) SetLayoutDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // Compares pointers, so the same sprite object is a no-op, while another object with equal
  // contents counts as a change.
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  Changed(true);
  // The texture comes from the sprite, so a new sprite affects more than the vertices.
  SetMaterialDirty();
}

bool Image::SetSprite(const std::string& name) {
  // An empty name clears the sprite and counts as success; only a name the library can't find
  // returns false.
  if (name.empty()) {
    SetSprite(std::shared_ptr<Sprite>());
    return true;
  }
  std::string error;
  auto s = SpriteLibrary::Instance().Find(name, &error);
  if (!s) {
    Log::Error("Image '{}': {}", gameObject() ? gameObject()->name() : std::string(), error);
    return false;
  }
  SetSprite(std::move(s));
  return true;
}

template <typename V>
void Image::Set(V& field, V value, bool layout) {
  // Code that writes the same value every frame causes no rebuild.
  if (field == value) return;
  field = value;
  Changed(layout);
}

// Marks the layout because sliced images take their preferred size from the borders and other
// types from the native size.
void Image::SetType(ImageType t) { Set(settings_.type, t, true); }
void Image::SetPreserveAspect(bool on) { Set(settings_.preserveAspect, on, false); }
void Image::SetFillCenter(bool on) { Set(settings_.fillCenter, on, false); }
void Image::SetFillMethod(FillMethod m) { Set(settings_.fillMethod, m, false); }
// Clamped before the comparison, so setting 1.5 on an image already at 1 changes nothing.
void Image::SetFillAmount(float amount) { Set(settings_.fillAmount, std::clamp(amount, 0.f, 1.f), false); }
void Image::SetFillClockwise(bool on) { Set(settings_.fillClockwise, on, false); }
void Image::SetFillOrigin(int origin) { Set(settings_.fillOrigin, origin, false); }
// The floor keeps this factor from bringing the divisor in the preferred sizes to zero. Layout is
// marked because a sliced image's preferred size scales with it.
void Image::SetPixelsPerUnitMultiplier(float m) { Set(settings_.pixelsPerUnitMultiplier, std::max(m, 0.01f), true); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  const Vector2 size = ImageMesh::NativeSize(*sprite_, settings_.referencePixelsPerUnit);
  // Each axis is set through the current anchors, so the anchors stay as they are and only the
  // size changes.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  SetAllDirty();
}

float Image::preferredWidth() const {
  if (!sprite_) return 0.f;
  if (settings_.type == ImageType::Sliced) {
    // With a sprite at 100 pixels per unit, a reference of 100 and a multiplier of 2, ppu is 2, so
    // side borders of 20 and 20 pixels need a width of 20. The height does the same with y and w.
    const float ppu = sprite_->pixelsPerUnit() / settings_.referencePixelsPerUnit * settings_.pixelsPerUnitMultiplier;
    return (sprite_->border().x + sprite_->border().z) / ppu;
  }
  return ImageMesh::NativeSize(*sprite_, settings_.referencePixelsPerUnit).x;
}

float Image::preferredHeight() const {
  if (!sprite_) return 0.f;
  if (settings_.type == ImageType::Sliced) {
    const float ppu = sprite_->pixelsPerUnit() / settings_.referencePixelsPerUnit * settings_.pixelsPerUnitMultiplier;
    return (sprite_->border().y + sprite_->border().w) / ppu;
  }
  return ImageMesh::NativeSize(*sprite_, settings_.referencePixelsPerUnit).y;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  // The pivot belongs to the rect transform, so the copy in the settings is refreshed before each
  // generation. rt needs no null check, as Rebuild returns early without one.
  settings_.pivot = rt->pivot();
  // A member rather than a local, so its storage is reused from one rebuild to the next.
  quads_.clear();
  ImageMesh::Generate(rt->rect(), sprite_.get(), settings_, quads_);
  const Color c = color();
  for (const ImageQuad& q : quads_) {
    const UIVertex v[4] = {{Vector3(q.position[0], 0.f), c, q.uv[0]},
                           {Vector3(q.position[1], 0.f), c, q.uv[1]},
                           {Vector3(q.position[2], 0.f), c, q.uv[2]},
                           {Vector3(q.position[3], 0.f), c, q.uv[3]}};
    vh.AddUIVertexQuad(v);
  }
}

namespace {
// The image's sprite in data: read by library name; a copy (a clone) shares the sprite
// itself, whichever atlas it came from.
struct SpriteField {
  std::string name;
  std::shared_ptr<Sprite> sprite;
  // Tells the property setter which of the two members to use.
  bool byName = false;
};
}  // namespace

template <>
struct FieldCodec<SpriteField> {
  template <typename J>
  static void Read(const J& j, SpriteField& f, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a sprite name, got " + JsonTypeName(j));
    f.name = j.template get<std::string>();
    f.byName = true;
  }
  // Only the name is written, so reading it back depends on the library finding a sprite under
  // that name.
  static OrderedJson Write(const SpriteField& f, const WriteContext&) { return f.sprite ? f.sprite->name() : std::string(); }
  static void Copy(const SpriteField& from, SpriteField& to, const CopyContext&) {
    to.sprite = from.sprite;
    // Makes the setter take the pointer, so a clone needs no library lookup and also keeps a
    // sprite the library doesn't know.
    to.byName = false;
  }
};

void Image::Fields(FieldTable<Image>& t) {
  t.Base<Graphic>();
  t.Property<SpriteField>(
      "sprite", [](const Image& i) { return SpriteField{std::string(), i.sprite_, false}; },
      [](Image& i, SpriteField f) {
        // The name path can fail, in which case the error is logged and the image keeps its
        // sprite.
        if (f.byName) i.SetSprite(f.name);
        else i.SetSprite(std::move(f.sprite));
      });
  // "type" names the component in templates, so the image's own type is "imageType".
  t.Property<ImageType>(
      "imageType", [](const Image& i) { return i.settings_.type; }, [](Image& i, ImageType v) { i.SetType(v); });
  t.Property<bool>(
      "preserveAspect", [](const Image& i) { return i.settings_.preserveAspect; },
      [](Image& i, bool v) { i.SetPreserveAspect(v); });
  t.Property<bool>(
      "fillCenter", [](const Image& i) { return i.settings_.fillCenter; }, [](Image& i, bool v) { i.SetFillCenter(v); });
  t.Property<FillMethod>(
      "fillMethod", [](const Image& i) { return i.settings_.fillMethod; },
      [](Image& i, FillMethod v) { i.SetFillMethod(v); });
  t.Property<float>(
      "fillAmount", [](const Image& i) { return i.settings_.fillAmount; }, [](Image& i, float v) { i.SetFillAmount(v); });
  t.Property<bool>(
      "fillClockwise", [](const Image& i) { return i.settings_.fillClockwise; },
      [](Image& i, bool v) { i.SetFillClockwise(v); });
  t.Property<int>(
      "fillOrigin", [](const Image& i) { return i.settings_.fillOrigin; }, [](Image& i, int v) { i.SetFillOrigin(v); });
  t.Property<float>(
      "pixelsPerUnitMultiplier", [](const Image& i) { return i.settings_.pixelsPerUnitMultiplier; },
      [](Image& i, float v) { i.SetPixelsPerUnitMultiplier(v); });
}

}  // namespace eng
