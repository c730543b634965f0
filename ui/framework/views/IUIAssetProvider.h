#pragma once
// Turns a key into a view template, copies templates and gives loaded ones back. The
// provider works on template objects; the typed forms pick the component asked for (a
// template without it loads as an empty asset).
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <typename T>
struct UIAssetHandle {
  eng::Ref<T> Asset;                       // the loaded template; empty if it is not a T
  std::shared_ptr<void> InternalHandle;    // what the provider needs to release it
};

class IUIAssetProvider {
 public:
  virtual ~IUIAssetProvider() = default;
  virtual eng::Task<UIAssetHandle<eng::GameObject>> LoadObjectAsync(std::string key, eng::CancellationToken ct) = 0;
  virtual eng::GameObject* InstantiateObject(eng::GameObject* templateObject, eng::Transform* parent) = 0;
  virtual void ReleaseObject(UIAssetHandle<eng::GameObject> handle) = 0;

  template <typename T>
  eng::Task<UIAssetHandle<T>> LoadAsync(std::string key, eng::CancellationToken ct) {
    eng::Task<UIAssetHandle<eng::GameObject>> loading = LoadObjectAsync(std::move(key), std::move(ct));
    UIAssetHandle<eng::GameObject> loaded = co_await loading;
    UIAssetHandle<T> handle;
    if (eng::GameObject* go = loaded.Asset.Get()) {
      if constexpr (std::is_same_v<T, eng::GameObject>)
        handle.Asset = go;
      else
        handle.Asset = go->GetComponent<T>();
    }
    handle.InternalHandle = std::move(loaded.InternalHandle);
    co_return handle;
  }
  template <typename T>
  T* Instantiate(const T* templateComponent, eng::Transform* parent) {
    if (templateComponent == nullptr) return nullptr;
    eng::GameObject* copy = InstantiateObject(templateComponent->gameObject(), parent);
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }
  template <typename T>
  void Release(UIAssetHandle<T> handle) {
    UIAssetHandle<eng::GameObject> h;
    if (T* asset = handle.Asset.Get()) {
      if constexpr (std::is_same_v<T, eng::GameObject>)
        h.Asset = asset;
      else
        h.Asset = asset->gameObject();
    }
    h.InternalHandle = std::move(handle.InternalHandle);
    ReleaseObject(std::move(h));
  }
};
