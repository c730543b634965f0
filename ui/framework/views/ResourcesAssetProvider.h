#pragma once
// The provider over the game's built-in templates: a key is a template name under the
// templates folder ("views/Home" reads assets/templates/views/Home.json). The file is read on
// a worker and the template built on the main thread, once per key: the parsed template is
// kept as an inactive object under a hidden holder (it never wakes; only its copies do).
// A key that names no template, or leaves the folder, fails with
// "[UI Core] Không tìm thấy Asset với key: <key>".
#include <map>
#include <string>

#include "ui/framework/views/IUIAssetProvider.h"

class ResourcesAssetProvider : public IUIAssetProvider {
 public:
  static std::string MissingMessage(const std::string& key);

  eng::Task<UIAssetHandle<eng::GameObject>> LoadObjectAsync(std::string key, eng::CancellationToken ct) override;
  eng::GameObject* InstantiateObject(eng::GameObject* templateObject, eng::Transform* parent) override;
  // Templates stay loaded for the next push.
  void ReleaseObject(UIAssetHandle<eng::GameObject>) override {}

 private:
  eng::Transform* Holder();
  eng::Ref<eng::GameObject> holder_;
  std::map<std::string, eng::Ref<eng::GameObject>> loaded_;
};
