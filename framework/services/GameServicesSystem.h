#pragma once
// What gameplay calls to unlock and advance achievements without caring about sign-in: while
// the local user is signed out nothing is sent (and nothing is queued for later).
#include <functional>
#include <string>

class GameServicesSystem {
 public:
  static void Unlock(const std::string& achievement);
  static void Increment(const std::string& achievement, int steps);

 private:
  static const std::function<void(bool)>& SharedCompletion();
};
