/*
 * Writes the four channels unchanged, with alpha present even when it is 1.
 */
#include "engine/reflect/ColorCodec.h"

#include "engine/reflect/FieldCodecs.h"

namespace eng {

OrderedJson FieldCodec<Color>::Write(const Color& c, const WriteContext&) { return OrderedJson::array({c.r, c.g, c.b, c.a}); }

}  // namespace eng
