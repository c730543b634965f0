#pragma once
// The local web shop (script sdk/web_shop.json, see LocalStore.h). It builds on its module
// settings: without a six-digit project number and a login id it fails to initialise
// (AppNotKnown). Once initialised it keeps a login record in the settings store, as the real
// shop does, under TokenKey(project): JSON whose "accessToken" is an unsigned JWT with the
// user id as its "sub" claim. The shop writes its own log lines at the module's level.
#include <string>

#include "engine/sdk/LocalStore.h"

namespace eng::sdk {

class LocalWebShop final : public WebShopService, public LocalStore {
 public:
  explicit LocalWebShop(World& world);

  void SetModuleSettings(const WebShopModuleSettings& settings) override;
  void Initialize(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration) override;

  // ---- for tests and the demo
  WebShopModuleSettings ModuleSettings() const;
  // Signs a user in: writes the login record for the module's project.
  void SignIn(const std::string& userId);
  // An unsigned JWT ("alg": "none") with these claims.
  static std::string UnsignedJwt(const nlohmann::json& claims);
  static std::string Base64Url(const std::string& bytes);

 private:
  void Write(WebShopLogLevel level, const std::string& line) const;

  mutable std::mutex settingsMutex_;
  WebShopModuleSettings settings_;
};

}  // namespace eng::sdk
