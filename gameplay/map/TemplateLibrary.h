#pragma once
// Road templates named by address (their path under the assets folder without ".json", as the
// campaign content names them). Each address is parsed once and instantiated once, inactive,
// under the library's own hidden object: that live copy is the pools' template, so copies are
// cloned from it and never read the file again. An address that does not resolve answers null
// and is remembered with its reason for the content report.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Template.h"
#include "framework/core/MonoSingleton.h"

class TemplateLibrary : public MonoSingleton<TemplateLibrary> {
 public:
  // Addresses come with downloaded content: only relative paths inside the assets folder.
  static bool IsAssetAddress(const std::string& address);
  // The parsed template of an address (cached per World by the template loader), or null
  // with the reason in `error`.
  static std::shared_ptr<const eng::Template> LoadTemplate(const std::string& address, std::string* error = nullptr);

  // The live template object of an address, or null when it does not resolve.
  eng::GameObject* GetObject(const std::string& address, std::string* error = nullptr);
  // Its component T, or null when the object has none.
  template <typename T>
  T* Get(const std::string& address, std::string* error = nullptr) {
    eng::GameObject* go = GetObject(address, error);
    T* t = go ? go->GetComponent<T>() : nullptr;
    if (go && !t && error) *error = "the template has no component of the expected kind";
    return t;
  }

  bool WantsUpdate() const override { return false; }

 private:
  eng::Transform* Holder();
  eng::Ref<eng::GameObject> holder_;
  std::map<std::string, eng::Ref<eng::GameObject>> objects_;
};
