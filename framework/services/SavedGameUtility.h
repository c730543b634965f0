#pragma once
// Saved games on the game-services platform. A missing or closed file is answered with
// BadInputError at once, without asking the platform.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/GameServicesPlatform.h"

class SavedGameUtility {
 public:
  using Metadata = eng::SavedGameMetadata;
  static void ShowSavedGamesUI(const std::string& title, std::uint32_t maxDisplayedSavedGames,
                               std::function<void(eng::SelectUIStatus, std::optional<Metadata>)> onComplete);
  // Opens from cache or network, resolving conflicts by the longest play time.
  static void OpenSavedGame(const std::string& filename,
                            std::function<void(eng::SavedGameRequestStatus, std::optional<Metadata>)> onComplete);
  static void SaveGame(const Metadata* openedFile, const std::string& dataToSave, const std::string& description,
                       std::function<void(eng::SavedGameRequestStatus, std::optional<Metadata>)> onComplete);
  // On success with data: the bytes as UTF-8 text; otherwise the status with an empty text.
  static void LoadGame(const Metadata* openedFile, std::function<void(eng::SavedGameRequestStatus, const std::string&)> onComplete);
  static void DeleteGame(const Metadata* fileToDelete);
};
