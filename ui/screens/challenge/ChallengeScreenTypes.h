#pragma once
// Registers the component types of the challenge screens.
class ChallengeScreenTypes {
 public:
  ChallengeScreenTypes() = delete;
  static void Register();
};
