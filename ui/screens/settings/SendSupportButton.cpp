/*
 * Builds a mailto link from the build record, the device id and the player's nickname, and hands
 * it to the system on a click. The network check comes first, so no link is built when offline.
 */
#include "ui/screens/settings/SendSupportButton.h"

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Clipboard.h"
#include "framework/core/BuildInfo.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/settings/SupportLinks.h"

std::string SendSupportButton::EscapeDataString(const std::string& utf8) {
  std::string out;
  // Three characters per byte is the worst case, so the string never has to grow.
  out.reserve(utf8.size() * 3);
  // Unsigned, so bytes above 127 stay positive and print as two hex digits: a space becomes "%20",
  // and "é" (C3 A9) becomes "%C3%A9".
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved)
      out.push_back(static_cast<char>(c));
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string SendSupportButton::BuildMailLink() const {
  // An assigned record wins over the loaded one; with neither, the build number is 0.
  std::shared_ptr<VersionDataSO> v = gameDataSO ? gameDataSO : eng::World::Current().Service<ConfigService>().FirstLoaded<VersionDataSO>();
  const std::string subject = std::string(BuildInfo::GameName()) + " - " + BuildInfo::Version() + " - " +
                              std::to_string(v ? v->BundleVersionCode : 0) + " " + "- Android " + "- USERID: " +
                              GameConfig::DeviceId();
  std::string nick;
  if (DataManager::PlayerData && DataManager::PlayerData->NickName) nick = *DataManager::PlayerData->NickName;
  const std::string body = "Hi there!. My account is " + nick;
  // Only the values are encoded: "?" and "&" must stay raw as separators, while an "&" in a
  // nickname becomes "%26".
  return "mailto:" + SupportLinks::Get().SupportEmail + "?subject=" + EscapeDataString(subject) +
         "&body=" + EscapeDataString(body);
}

void SendSupportButton::OnButtonClicked() {
  if (GameConfig::NoInternet()) {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupNoInternet();
    return;
  }
  const std::string link = BuildMailLink();
  if (!eng::Clipboard::OpenURL(link)) eng::Log::Warning("no mail app took the support mail");
}
