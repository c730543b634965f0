#pragma once
// Colours in data files: "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b] / [r, g, b, a]
// with channels in 0..1. Written as [r, g, b, a].
// Reading needs the JSON types of FieldCodecs.h, which the reading units include.
#include "engine/math/Color.h"
#include "engine/reflect/FieldTable.h"

namespace eng {

template <>
struct FieldCodec<Color> {
  template <typename J>
  static void Read(const J& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
      if (!Color::TryParseHtml(j.template get<std::string>(), c)) ctx.Fail("not a colour: " + j.template get<std::string>());
      return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected a colour text or [r, g, b, a], got " + JsonTypeName(j));
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.Fail("colour channels are numbers");
      v[i] = j[i].template get<float>();
    }
    c = Color(v[0], v[1], v[2], v[3]);
  }
  static OrderedJson Write(const Color& c, const WriteContext&);
  static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

}  // namespace eng
