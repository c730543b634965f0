#pragma once
// Sign-in to the game-services platform. Completions arrive later, on the main thread.
#include <functional>
#include <string>

#include "engine/sdk/GameServicesPlatform.h"

class AuthUtility {
 public:
  // Switches the platform's debug log off and makes it the active social provider.
  static void Activate();
  static void Authenticate(std::function<void(eng::SignInStatus)> onComplete);
  static void ManuallyAuthenticate(std::function<void(eng::SignInStatus)> onComplete);
  static void GetServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> onComplete);
  static void GetRecallAccessToken(std::function<void(const std::string&)> onComplete);

  static eng::GameServicesPlatform& Platform();
};
