/*
 * Checks file operations on real files in the test's profile folder: atomic writes, reads, moves,
 * copies, deletion, quarantine and the resolving of data folder names. Tests build their files
 * with Put, run the operations and read the disk back with Get, so both the reported result and
 * what was left behind are checked. Failures are provoked by plain means, such as a file where a
 * folder is needed or a file locked by Undeletable, whose destructor lifts the lock so that the
 * tree can be deleted later.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileUtil.h"
#include "support/HeadlessWorld.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class FileUtilTest : public testing_support::HeadlessWorld {
 protected:
  fs::path P(const std::string& rel) const { return profile() / rel; }
  static void Put(const fs::path& p, const std::string& text) {
    // An ofstream creates the file but not the folders above it.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The marker keeps a file that cannot be read apart from an empty one.
  static std::string Get(const fs::path& p) { return FileUtil::ReadAllText(p).value_or("<none>"); }
};

// Makes `file` impossible to delete: a read-only folder for ordinary users, the immutable
// flag for root. Undone by the destructor. `active` is false when neither works here.
class Undeletable {
 public:
  explicit Undeletable(const fs::path& file) : file_(file) {
    // Deleting a file needs write permission on its folder, not on the file, so the folder loses
    // it. Root is not held back by permissions and needs the immutable flag instead.
    if (::geteuid() != 0) {
      fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
      mode_ = Mode::Folder;
      return;
    }
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    int flags = 0;
    // The present flags are read first so that setting this one keeps the others. If a call fails,
    // mode_ stays None and active() gives false.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) mode_ = Mode::Immutable;
    }
    ::close(fd);
  }
  ~Undeletable() {
    if (mode_ == Mode::Folder) fs::permissions(file_.parent_path(), fs::perms::owner_all);
    if (mode_ == Mode::Immutable) {
      // An immutable file can still be opened for reading, which is enough to change its flags.
      const int fd = ::open(file_.c_str(), O_RDONLY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
  }
  bool active() const { return mode_ != Mode::None; }

 private:
  enum class Mode { None, Folder, Immutable };
  fs::path file_;
  Mode mode_ = Mode::None;
};

}  // namespace

TEST_F(FileUtilTest, WriteAtomicReplacesCreatesFoldersAndLeavesNoTemporary) {
  const fs::path f = P("data/deep/er/file.bin");
  ASSERT_TRUE(FileUtil::WriteAtomic(f, "first"));
  EXPECT_EQ(Get(f), "first");
  // A temporary left by a crash is simply overwritten.
  Put(FileUtil::TempPathFor(f), "stale half-written bytes");
  // The length is given because the text holds a zero byte: 6 + 1 + 6 = 13. Without it the string
  // would end after "second".
  ASSERT_TRUE(FileUtil::WriteAtomic(f, std::string("second\0binary", 13)));
  EXPECT_EQ(Get(f), std::string("second\0binary", 13));
  EXPECT_FALSE(fs::exists(FileUtil::TempPathFor(f)));
  // Empty content is a valid write and leaves an empty file, not a missing one.
  ASSERT_TRUE(FileUtil::WriteAtomic(f, ""));
  EXPECT_EQ(Get(f), "");
}

TEST_F(FileUtilTest, WriteAtomicFailureIsReportedAndKeepsTheOldFile) {
  Put(P("blocker"), "a file, not a folder");
  FileResult r = FileUtil::WriteAtomic(P("blocker/child.txt"), "x");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("blocker"), std::string::npos) << r.error;

  // Target is a folder: the rename fails, the folder and its content stay, no temporary remains.
  Put(P("target/inside.txt"), "keep");
  r = FileUtil::WriteAtomic(P("target"), "x");
  EXPECT_FALSE(r);
  EXPECT_EQ(Get(P("target/inside.txt")), "keep");
  EXPECT_FALSE(fs::exists(FileUtil::TempPathFor(P("target"))));
}

TEST_F(FileUtilTest, ReadAllBytesReportsWhatWentWrong) {
  std::string error;
  EXPECT_FALSE(FileUtil::ReadAllBytes(P("missing.dat"), &error));
  EXPECT_NE(error.find("missing.dat"), std::string::npos);
  fs::create_directories(P("adir"));
  EXPECT_FALSE(FileUtil::ReadAllBytes(P("adir"), &error));
  std::string big(300000, 'q');
  // A zero byte in the middle would cut the content short if it were handled as a C string.
  big[123456] = '\0';
  Put(P("big"), big);
  auto bytes = FileUtil::ReadAllBytes(P("big"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
}

TEST_F(FileUtilTest, MoveAndCopyFilesAndFolders) {
  Put(P("a.txt"), "A");
  EXPECT_TRUE(FileUtil::Move(P("a.txt"), P("sub/b.txt")));
  EXPECT_FALSE(fs::exists(P("a.txt")));
  EXPECT_EQ(Get(P("sub/b.txt")), "A");

  Put(P("c.txt"), "C");
  EXPECT_FALSE(FileUtil::Move(P("c.txt"), P("sub/b.txt")));  // no silent replace
  EXPECT_EQ(Get(P("sub/b.txt")), "A");
  EXPECT_EQ(Get(P("c.txt")), "C");
  EXPECT_TRUE(FileUtil::Move(P("c.txt"), P("sub/b.txt"), true));
  EXPECT_EQ(Get(P("sub/b.txt")), "C");
  EXPECT_FALSE(FileUtil::Move(P("nothing"), P("x")));

  Put(P("tree/one.txt"), "1");
  Put(P("tree/inner/two.txt"), "2");
  EXPECT_TRUE(FileUtil::Copy(P("tree"), P("copy")));
  EXPECT_EQ(Get(P("copy/inner/two.txt")), "2");
  EXPECT_EQ(Get(P("tree/one.txt")), "1");
  EXPECT_FALSE(FileUtil::Copy(P("tree/one.txt"), P("copy/one.txt")));
  // The source changes first, since the copy already holds the old "1" and a replace would not
  // show.
  Put(P("tree/one.txt"), "1b");
  EXPECT_TRUE(FileUtil::Copy(P("tree/one.txt"), P("copy/one.txt"), true));
  EXPECT_EQ(Get(P("copy/one.txt")), "1b");

  EXPECT_TRUE(FileUtil::Move(P("tree"), P("moved")));
  EXPECT_EQ(Get(P("moved/inner/two.txt")), "2");
  EXPECT_FALSE(fs::exists(P("tree")));
}

TEST_F(FileUtilTest, DeleteRecursiveRemovesTreesWithoutFollowingLinks) {
  Put(P("outside/precious.txt"), "keep me");
  Put(P("doomed/a.txt"), "a");
  Put(P("doomed/b/c.txt"), "c");
  // Deleting must remove the link itself, count it as one entry and leave the folder it points to
  // untouched.
  fs::create_directory_symlink(P("outside"), P("doomed/link"));
  DeleteReport r = FileUtil::DeleteRecursive(P("doomed"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.removed, 5u);  // a.txt, c.txt, b, link, doomed
  EXPECT_FALSE(fs::exists(P("doomed")));
  EXPECT_EQ(Get(P("outside/precious.txt")), "keep me");
  // A path that does not exist counts as deleted.
  EXPECT_TRUE(FileUtil::DeleteRecursive(P("never-existed")).ok());

  Put(P("box/x.txt"), "x");
  Put(P("box/y/z.txt"), "z");
  r = FileUtil::DeleteContents(P("box"));
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(fs::is_directory(P("box")));
  EXPECT_TRUE(fs::is_empty(P("box")));
}

TEST_F(FileUtilTest, DeleteRecursiveGoesOnPastWhatItCannotDeleteAndSaysWhat) {
  Put(P("tree/stuck/locked.txt"), "locked");
  Put(P("tree/free/a.txt"), "a");
  Put(P("tree/b.txt"), "b");
  // Built in place because the destructor of a temporary would lift the lock again. The optional
  // lets the lock be lifted before the test ends, ahead of the last delete.
  std::optional<Undeletable> lock(std::in_place, P("tree/stuck/locked.txt"));
  if (!lock->active()) GTEST_SKIP() << "this file system cannot make a file undeletable";
  DeleteReport r = FileUtil::DeleteRecursive(P("tree"));
  EXPECT_FALSE(r.ok());
  std::vector<fs::path> failed;
  for (const auto& f : r.failures) failed.push_back(f.path);
  // The locked file (or, for a read-only folder, the file inside it) and the folders above it.
  EXPECT_NE(std::find(failed.begin(), failed.end(), P("tree/stuck/locked.txt")), failed.end());
  // A folder that still holds something cannot be removed, so the failure carries up to the top.
  EXPECT_NE(std::find(failed.begin(), failed.end(), P("tree")), failed.end());
  for (const auto& f : r.failures) EXPECT_FALSE(f.error.empty());
  EXPECT_FALSE(fs::exists(P("tree/free")));
  EXPECT_FALSE(fs::exists(P("tree/b.txt")));
  lock.reset();
  EXPECT_TRUE(FileUtil::DeleteRecursive(P("tree")).ok());
}

TEST_F(FileUtilTest, QuarantineMovesTheFileUnderATimestampedName) {
  Put(P("data/playerData.dat"), "broken");
  auto first = FileUtil::Quarantine(P("data/playerData.dat"));
  ASSERT_TRUE(first);
  // The fixture's clock: 2026-01-05 10:00:00 UTC.
  EXPECT_EQ(*first, Application::quarantinePath() / "playerData.20260105-100000.dat");
  EXPECT_EQ(Get(*first), "broken");
  EXPECT_FALSE(fs::exists(P("data/playerData.dat")));

  Put(P("data/playerData.dat"), "broken again");
  auto second = FileUtil::Quarantine(P("data/playerData.dat"));
  ASSERT_TRUE(second);
  // The clock has not moved since the first one, so that name is taken and -2 goes in before the
  // extension.
  EXPECT_EQ(second->filename(), "playerData.20260105-100000-2.dat");
  EXPECT_EQ(Get(*first), "broken");
  EXPECT_EQ(Get(*second), "broken again");

  std::string error;
  EXPECT_FALSE(FileUtil::Quarantine(P("data/none.dat"), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FileUtilTest, DataFolderNamesStayInsideTheFolder) {
  struct Case {
    const char* name;
    std::optional<fs::path> resolved;
  };
  const fs::path root = Application::persistentDataPath();
  // A leading slash is dropped and dots are resolved before the check: a/../b.dat becomes b.dat
  // and is accepted, while a/../../settings.json climbs out and is refused. Names that come down
  // to the root itself are refused too.
  for (const Case& c : std::vector<Case>{{"playerData.dat", root / "playerData.dat"},
                                         {"/playerData.dat", root / "playerData.dat"},
                                         {"downloads/a/b.bundle", root / "downloads/a/b.bundle"},
                                         {"a/../b.dat", root / "b.dat"},
                                         {"../settings.json", std::nullopt},
                                         {"a/../../settings.json", std::nullopt},
                                         {"", std::nullopt},
                                         {".", std::nullopt},
                                         {"/", std::nullopt}}) {
    EXPECT_EQ(DataFolder::Resolve(c.name), c.resolved) << c.name;
  }
  EXPECT_FALSE(DataFolder::WriteAtomic("../escape.txt", "x"));
  EXPECT_FALSE(fs::exists(profile() / "escape.txt"));
  // Written with a leading slash and found without it: both names lead to the same file.
  EXPECT_TRUE(DataFolder::WriteAtomic("/playerData_FN.dat.tmp", "x"));
  EXPECT_TRUE(DataFolder::Exists("playerData_FN.dat.tmp"));
  EXPECT_EQ(DataFolder::ReadAllBytes("playerData_FN.dat.tmp")->size(), 1u);
  EXPECT_TRUE(DataFolder::Delete("playerData_FN.dat.tmp").ok());
  EXPECT_FALSE(DataFolder::Exists("playerData_FN.dat.tmp"));
  // Refused, where following the name would delete the folder above.
  EXPECT_FALSE(DataFolder::Delete("..").ok());
}
