// Child process for the timeline kill test: replaces the current timeline folder in a loop,
// each generation a whole set of files that all name it, sometimes rolling back to the backup.
// Usage: timeline_folders_helper_main <data folder> <files per generation>
#include <cstdlib>
#include <string>

#include "content/timeline/TimelineFolders.h"
#include "engine/storage/FileUtil.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  TimelineFolders folders{std::filesystem::path(argv[1])};
  const int files = std::atoi(argv[2]);
  if (!folders.Ensure()) return 3;
  long generation = 0;
  if (auto text = eng::FileUtil::ReadAllText(folders.current() / TimelineFolders::kAppliedManifest))
    generation = std::atol(text->c_str());
  for (;;) {
    ++generation;
    if (!folders.StageNext()) return 4;
    for (int i = 0; i < files; ++i) {
      const std::string body = std::to_string(generation) + std::string(4000, 'x');
      if (!eng::FileUtil::WriteAtomic(folders.next() / ("t" + std::to_string(i) + ".dat"), std::string_view(body)))
        return 5;
    }
    if (!eng::FileUtil::WriteAtomic(folders.next() / TimelineFolders::kAppliedManifest,
                                    std::string_view(std::to_string(generation))))
      return 6;
    if (!folders.CommitNext()) return 7;
    if (generation % 3 == 0) folders.Rollback();
  }
}
