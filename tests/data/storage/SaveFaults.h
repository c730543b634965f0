#pragma once
// A file layer for save tests that fails (or "crashes") at a chosen step of a save.
#include <set>
#include <stdexcept>
#include <string>

#include "data/storage/SaveFileSystem.h"

namespace testing_support {

struct SimulatedCrash : std::runtime_error {
  SimulatedCrash() : std::runtime_error("simulated crash") {}
};

class FaultyFileSystem : public SaveFileSystem {
 public:
  enum class Mode { Fail, Crash };
  // Step number (from 0) of the mutating call that goes wrong; -1: none.
  int faultAt = -1;
  Mode mode = Mode::Fail;
  int steps = 0;        // mutating calls seen
  bool faulted = false;
  // Files that exist but cannot be read (as with EACCES, EIO or EMFILE); reads are not steps.
  std::set<std::filesystem::path> unreadable;

  std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& p, std::size_t maxBytes,
                                                   std::string& error, ReadFailure& failure) override {
    if (unreadable.count(p) && Exists(p)) {
      failure = ReadFailure::Unreadable;
      error = "injected read failure: Permission denied";
      return std::nullopt;
    }
    return SaveFileSystem::ReadAll(p, maxBytes, error, failure);
  }

  std::string OpenForWrite(const std::filesystem::path& p, int& h) override {
    if (Hit()) return "injected open failure";
    return SaveFileSystem::OpenForWrite(p, h);
  }
  std::string Write(int h, std::span<const std::uint8_t> b) override {
    if (Hit()) {
      SaveFileSystem::Write(h, b.first(b.size() / 2));  // half of it reached the file
      if (mode == Mode::Crash) {
        SaveFileSystem::Close(h);
        throw SimulatedCrash();
      }
      return "injected write failure";
    }
    return SaveFileSystem::Write(h, b);
  }
  std::string Sync(int h) override {
    if (Hit()) return "injected fsync failure";
    return SaveFileSystem::Sync(h);
  }
  std::string Close(int h) override {
    if (Hit()) {
      SaveFileSystem::Close(h);
      return "injected close failure";
    }
    return SaveFileSystem::Close(h);
  }
  std::string Link(const std::filesystem::path& a, const std::filesystem::path& b) override {
    if (Hit()) return "injected link failure";
    return SaveFileSystem::Link(a, b);
  }
  std::string Rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
    if (Hit()) return "injected rename failure";
    return SaveFileSystem::Rename(a, b);
  }
  std::string Remove(const std::filesystem::path& p) override {
    if (Hit()) return "injected remove failure";
    return SaveFileSystem::Remove(p);
  }
  std::string SyncDirectory(const std::filesystem::path& f) override {
    if (Hit()) return "injected folder fsync failure";
    return SaveFileSystem::SyncDirectory(f);
  }

 private:
  bool Hit() {
    int step = steps++;
    if (step != faultAt) return false;
    faulted = true;
    if (mode == Mode::Crash) throw SimulatedCrash();
    return true;
  }
};

}  // namespace testing_support
