/*
 * Builds the table of built-in shaders once and looks them up by name. Each entry joins a program
 * with its properties, and each property name is turned into an id through ShaderProperty, so
 * declarations and lookups agree on the number. The shaders are const and shared: a lookup hands
 * out another pointer to the same object.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

#include "engine/render/ShaderProperty.h"

namespace eng {

Shader::Shader(std::string name, ShaderProgram program, std::vector<Property> properties, bool transparent)
    : name_(std::move(name)), program_(program), properties_(std::move(properties)), transparent_(transparent) {}

// Returns the first match in list order, so a property in Base hides a later one with the same id.
// The pointer is into this shader's own list and lasts as long as the shader does.
const Shader::Property* Shader::FindProperty(int id) const {
  for (const auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

namespace {

Shader::Property P(std::string_view name, ShaderValue def) {
  return {ShaderProperty::PropertyToID(name), std::string(name), std::move(def)};
}

// Every textured shader has a main texture with its tiling and offset.
std::vector<Shader::Property> Base(std::vector<Shader::Property> extra) {
  std::vector<Shader::Property> v{P("_Color", Color::white()), P("_MainTex", Texture2D::White()),
                                  P("_MainTex_ST", Vector4(1.f, 1.f, 0.f, 0.f))};
  // The shared three come first, then the extras: FillBar, with two of its own, declares five.
  for (auto& e : extra) v.push_back(std::move(e));
  return v;
}

std::map<std::string, std::shared_ptr<const Shader>, std::less<>> MakeBuiltins() {
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> m;
  auto add = [&](std::string name, ShaderProgram prog, std::vector<Shader::Property> props, bool transparent) {
    // The name is copied, not moved, since it is both the map key and the shader's name. emplace
    // keeps the first entry if a name is added twice.
    m.emplace(name, std::make_shared<const Shader>(name, prog, std::move(props), transparent));
  };
  // The last argument marks the shader as transparent; Unlit, Diffuse and FlagWave are the opaque
  // ones.
  add("Dovaleth/Unlit", ShaderProgram::Unlit, Base({}), false);
  add("Dovaleth/Diffuse", ShaderProgram::Diffuse,
      Base({P("_Brightness", 1.f), P("_OutlineColor", Color(1.f, 1.f, 1.f, 1.f)), P("_OutlineWidth", 0.f)}), false);
  add("Dovaleth/FillBar", ShaderProgram::FillBar,
      Base({P("_FillAmount", 1.f), P("_BackColor", Color(0.15f, 0.15f, 0.15f, 1.f))}), true);
  // "_DissolveAmount" and "dissolve" are different names, so they get separate ids and separate
  // defaults.
  add("Dovaleth/Dissolve", ShaderProgram::Dissolve,
      Base({P("_Brightness", 1.f), P("_DissolveEnabled", 0.f), P("_DissolveAmount", 0.f),
            P("dissolve", 0.f), P("_EdgeColor", Color(1.f, 0.6f, 0.1f, 1.f))}),
      true);
  add("Dovaleth/FlagWave", ShaderProgram::FlagWave,
      Base({P("_WaveSpeed", 2.f), P("_WaveAmplitude", 0.15f), P("_WaveFrequency", 5.f),
            P("_WaveDirection", Vector4(1.f, 0.5f, 0.f, 0.f)), P("_SecondaryWaveSpeed", 3.5f),
            P("_SecondaryWaveAmplitude", 0.08f), P("_SecondaryWaveFrequency", 8.f), P("_WindStrength", 0.5f),
            P("_WindDirection", Vector4(1.f, 0.f, 0.3f, 0.f)), P("_WindTurbulence", 0.3f),
            P("_EdgeFlutterStrength", 1.f), P("_EdgeFlutterSpeed", 4.f)}),
      false);
  add("Dovaleth/Swirl", ShaderProgram::Swirl,
      Base({P("_SwirlStrength", 4.f), P("_CenterTex", Texture2D::White()), P("_Brightness", 1.f)}), true);
  add("Dovaleth/Line", ShaderProgram::Line, Base({}), true);
  add("Dovaleth/Sprite", ShaderProgram::Sprite, Base({P("_FillAmount", 1.f)}), true);
  add("Dovaleth/Text", ShaderProgram::Text, Base({P("_FaceColor", Color::white())}), true);
  add("Dovaleth/Particle", ShaderProgram::Particle, Base({}), true);
  add("Dovaleth/UI", ShaderProgram::UI, Base({}), true);
  return m;
}

const std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Builtins() {
  // Built on the first call, which C++ makes thread-safe, and not during static initialisation,
  // where the textures and property table it uses might not be ready.
  static const auto m = MakeBuiltins();
  return m;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  const auto& m = Builtins();
  // std::less<> lets the map search by string_view without making a string. The match is exact,
  // including case.
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

// Relies on this exact key being in MakeBuiltins; renaming it there alone would make the default
// null.
std::shared_ptr<const Shader> Shader::Default() { return Find("Dovaleth/Diffuse"); }

}  // namespace eng
