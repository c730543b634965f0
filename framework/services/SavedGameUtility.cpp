/*
 * Opens, writes, reads and deletes saved games through AuthUtility's platform. A caller first gets
 * metadata from OpenSavedGame, then hands it to SaveGame or LoadGame while it is still open. Those
 * two answer a bad file inside the call itself, so their callback may run before they return.
 */
#include "framework/services/SavedGameUtility.h"

#include "framework/services/AuthUtility.h"
#include "framework/services/Completion.h"

using eng::SavedGameRequestStatus;

void SavedGameUtility::ShowSavedGamesUI(const std::string& title, std::uint32_t maxDisplayed,
                                        std::function<void(eng::SelectUIStatus, std::optional<Metadata>)> onComplete) {
  AuthUtility::Platform().ShowSelectSavedGameUI(title, maxDisplayed, true, true,
                                                AdaptCompletion(std::move(onComplete)));
}

void SavedGameUtility::OpenSavedGame(const std::string& filename,
                                     std::function<void(SavedGameRequestStatus, std::optional<Metadata>)> onComplete) {
  AuthUtility::Platform().OpenWithAutomaticConflictResolution(
      filename, eng::DataSource::ReadCacheOrNetwork, eng::ConflictResolutionStrategy::UseLongestPlaytime,
      AdaptCompletion(std::move(onComplete)));
}

void SavedGameUtility::SaveGame(const Metadata* openedFile, const std::string& dataToSave, const std::string& description,
                                std::function<void(SavedGameRequestStatus, std::optional<Metadata>)> onComplete) {
  if (openedFile == nullptr || !openedFile->IsOpen) {
    if (onComplete) onComplete(SavedGameRequestStatus::BadInputError, std::nullopt);
    return;
  }
  // The text is copied byte for byte with no conversion, so embedded zero bytes are kept and
  // LoadGame rebuilds the same string.
  std::vector<std::uint8_t> bytes(dataToSave.begin(), dataToSave.end());
  AuthUtility::Platform().CommitUpdate(*openedFile, description, std::move(bytes),
                                       AdaptCompletion(std::move(onComplete)));
}

void SavedGameUtility::LoadGame(const Metadata* openedFile,
                                std::function<void(SavedGameRequestStatus, const std::string&)> onComplete) {
  if (openedFile == nullptr || !openedFile->IsOpen) {
    if (onComplete) onComplete(SavedGameRequestStatus::BadInputError, std::string());
    return;
  }
  // The callback is captured by copy, since the read may finish after this method has returned.
  AuthUtility::Platform().ReadBinaryData(*openedFile, [onComplete](SavedGameRequestStatus s,
                                                                   std::optional<std::vector<std::uint8_t>> data) {
    if (!onComplete) return;
    // Both conditions are needed before `data` is read: a success without data still reports
    // Success, with an empty text.
    if (s == SavedGameRequestStatus::Success && data) {
      onComplete(s, std::string(data->begin(), data->end()));
    } else {
      onComplete(s, std::string());
    }
  });
}

void SavedGameUtility::DeleteGame(const Metadata* fileToDelete) {
  // A null file is ignored. Unlike saving and loading, this neither requires an open file nor
  // reports a result.
  if (fileToDelete != nullptr) AuthUtility::Platform().Delete(*fileToDelete);
}
