#include "engine/sdk/LocalWebShop.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"

namespace eng::sdk {

using nlohmann::json;

WebShopService& WebShop() { return World::Current().Service<LocalWebShop>(); }

std::string WebShopService::TokenKey(std::int32_t projectNumber) {
  return std::string(kTokenKeyPrefix) + "-" + std::to_string(projectNumber);
}

LocalWebShop::LocalWebShop(World& world) : LocalStore(world, "web_shop", "WebShop") {}

void LocalWebShop::SetModuleSettings(const WebShopModuleSettings& settings) {
  Record("SetModuleSettings", {{"projectNumber", settings.projectNumber},
                               {"loginId", settings.loginId},
                               {"sandbox", settings.sandbox},
                               {"logLevel", static_cast<int>(settings.logLevel)}});
  std::lock_guard lock(settingsMutex_);
  settings_ = settings;
}

WebShopModuleSettings LocalWebShop::ModuleSettings() const {
  std::lock_guard lock(settingsMutex_);
  return settings_;
}

void LocalWebShop::Write(WebShopLogLevel level, const std::string& line) const {
  if (level < ModuleSettings().logLevel || ModuleSettings().logLevel == WebShopLogLevel::None) return;
  switch (level) {
    case WebShopLogLevel::Debug:
    case WebShopLogLevel::Info: Log::Info("web shop: {}", line); break;
    case WebShopLogLevel::Warning: Log::Warning("web shop: {}", line); break;
    default: Log::Error("web shop: {}", line); break;
  }
}

std::string LocalWebShop::Base64Url(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;  // unpadded, as JWTs are
}

std::string LocalWebShop::UnsignedJwt(const json& claims) {
  const json header = {{"alg", "none"}, {"typ", "JWT"}};
  return Base64Url(header.dump()) + "." + Base64Url(claims.dump()) + ".";
}

void LocalWebShop::SignIn(const std::string& userId) {
  const auto s = ModuleSettings();
  const json claims = {{"sub", userId}, {"iss", "webshop"}, {"project", s.projectNumber}, {"is_guest", true}};
  const json record = {{"accessToken", UnsignedJwt(claims)}, {"refreshToken", "r-" + userId}, {"expiresIn", 86400}};
  PlayerPrefs::SetString(TokenKey(s.projectNumber), record.dump());
  Record("SignIn", {{"userId", userId}});
  Write(WebShopLogLevel::Debug, fmt::format("signed in {} with token {}", userId, record.dump()));
}

void LocalWebShop::Initialize(std::shared_ptr<StoreListener> listener, StoreConfiguration configuration) {
  const auto s = ModuleSettings();
  Write(WebShopLogLevel::Info, fmt::format("initialising project {} ({} products, sandbox {})", s.projectNumber,
                                           configuration.products.size(), s.sandbox));
  if (s.projectNumber < 100000 || s.projectNumber > 999999 || s.loginId.empty()) {
    PurchaseFailureDescription refuse;
    refuse.message = fmt::format("web shop module not configured (project {}, login id \"{}\")", s.projectNumber, s.loginId);
    Write(WebShopLogLevel::Error, refuse.message);
    InitializeStore(std::move(listener), std::move(configuration), refuse);
    return;
  }
  // The shop signs the device in as a guest the first time it starts.
  if (!PlayerPrefs::HasKey(TokenKey(s.projectNumber))) SignIn("guest-" + SystemInfo::deviceUniqueIdentifier().substr(0, 16));
  InitializeStore(std::move(listener), std::move(configuration));
}

}  // namespace eng::sdk
