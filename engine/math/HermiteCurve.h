#pragma once
// A curve of keyframes with tangents, evaluated as cubic Hermite segments between keys (the
// designers' curves: a wave, an ease). Before the first key and after the last the end
// values hold. In data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}]}.
#include <vector>

#include "engine/reflect/FieldTable.h"

namespace eng {

struct HermiteKey {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
  ENG_FIELDS(HermiteKey, time, value, inTangent, outTangent)
};

struct HermiteCurve {
  std::vector<HermiteKey> keys;  // sorted by time

  float Evaluate(float t) const;
  ENG_FIELDS(HermiteCurve, keys)
};

}  // namespace eng
