#pragma once
// Our shaders as data: a name, the properties each declares with their defaults, and the
// program the GL backend compiles for it. Materials ask a shader which properties exist.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderValue.h"

namespace eng {

enum class ShaderProgram { Unlit, Diffuse, FillBar, Dissolve, FlagWave, Swirl, Line, Sprite, Text, Particle, UI };

class Shader {
 public:
  struct Property {
    int id;
    std::string name;
    ShaderValue defaultValue;
  };

  Shader(std::string name, ShaderProgram program, std::vector<Property> properties,
         bool transparent = false);

  // The built-in shaders: "Dovaleth/Unlit", "Dovaleth/Diffuse", "Dovaleth/FillBar",
  // "Dovaleth/Dissolve", "Dovaleth/FlagWave", "Dovaleth/Swirl", "Dovaleth/Line",
  // "Dovaleth/Sprite", "Dovaleth/Text", "Dovaleth/Particle", "Dovaleth/UI". Null for others.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  static std::shared_ptr<const Shader> Default();  // Diffuse

  const std::string& name() const { return name_; }
  ShaderProgram program() const { return program_; }
  bool transparent() const { return transparent_; }
  const std::vector<Property>& properties() const { return properties_; }
  const Property* FindProperty(int id) const;

 private:
  std::string name_;
  ShaderProgram program_;
  std::vector<Property> properties_;
  bool transparent_;
};

}  // namespace eng
