#pragma once
// What the end-of-level and end-of-challenge layers open with.
struct UIEndGameData {
  // The run reached the end of its era (campaign) or won the match (challenge).
  bool IsWinMatch = false;
  // Percent of the level's milestones reached (0 for challenges).
  float Progress = 0.f;
};
