#pragma once
// Stable integer ids for shader property names: the same name gives the same id for the whole
// process, so code can look an id up once and keep it.
#include <string>
#include <string_view>

namespace eng {

class ShaderProperty {
 public:
  static int PropertyToID(std::string_view name);
  // The name an id was made from; empty for an id never handed out.
  static std::string NameOf(int id);
};

}  // namespace eng
