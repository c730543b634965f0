/*
 * Forwards sign-in and token requests to the platform service, which is looked up in the current
 * world on each call and not stored here. Most callbacks pass through AdaptCompletion, so an empty
 * one is accepted.
 */
#include "framework/services/AuthUtility.h"

#include "engine/core/World.h"
#include "framework/services/Completion.h"

eng::GameServicesPlatform& AuthUtility::Platform() { return eng::World::Current().Service<eng::GameServicesPlatform>(); }

void AuthUtility::Activate() {
  auto& p = Platform();
  p.SetDebugLogEnabled(false);
  p.Activate();
}

void AuthUtility::Authenticate(std::function<void(eng::SignInStatus)> onComplete) {
  Platform().Authenticate(AdaptCompletion(std::move(onComplete)));
}

void AuthUtility::ManuallyAuthenticate(std::function<void(eng::SignInStatus)> onComplete) {
  Platform().ManuallyAuthenticate(AdaptCompletion(std::move(onComplete)));
}

void AuthUtility::GetServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> onComplete) {
  Platform().RequestServerSideAccess(forceRefreshToken, AdaptCompletion(std::move(onComplete)));
}

void AuthUtility::GetRecallAccessToken(std::function<void(const std::string&)> onComplete) {
  // Only the session id is handed on, so the empty-callback test is made here instead of by
  // AdaptCompletion.
  Platform().RequestRecallAccess([onComplete](eng::RecallAccess access) {
    if (onComplete) onComplete(access.sessionId);
  });
}
