// A child buying in a loop is killed at random moments and at named points of a purchase;
// after every kill the saved record holds each granted transaction once with its gems, and
// every transaction the store confirmed is in it. A last start takes the store's deliveries
// again: then every transaction paid is in the record exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/World.h"
#include "support/HeadlessWorld.h"
#include "support/TestPaths.h"

namespace {

struct Seen {
  std::map<std::string, int> recordByStoreTx;  // store transaction id -> times in the record
  std::set<std::string> paid, confirmed;       // from the durable store log
  long gems = 0;
  std::size_t history = 0;
};

Seen Read(const std::filesystem::path& profile) {
  Seen s;
  SaveFileSystem files;
  if (auto record = LocalDatabaseManager::ReadSave(files, LocalDatabaseManager::CurrentPaths())) {
    s.gems = record->Currency ? record->Currency->Gem : 0;
    for (const auto& t : *record->TransactionDataList) {
      ++s.history;
      const auto receipt = nlohmann::json::parse(t->Receipt.value_or(""), nullptr, false);
      const std::string tx = receipt.is_object() ? receipt.value("TransactionID", std::string()) : std::string();
      ++s.recordByStoreTx[tx];
    }
  }
  std::ifstream in(profile / "sdk" / "store_log.jsonl");
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;  // a line cut by the kill
    const std::string tx = j.value("transactionID", std::string());
    if (j["event"] == "deliver") s.paid.insert(tx);
    if (j["event"] == "confirm") s.confirmed.insert(tx);
  }
  return s;
}

// Runs the buyer; with `killAfterUs`, kills it that long after its store is ready (the child
// marks that moment in the profile), so a slow start does not use up the kill's window.
int RunBuyer(const std::string& helper, const std::filesystem::path& profile, const std::string& mode, long killAfterUs) {
  const auto ready = profile / "buyer_ready";
  std::filesystem::remove(ready);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(helper.c_str(), helper.c_str(), profile.c_str(), mode.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (killAfterUs > 0) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < giveUp) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;  // ended before it was ready
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
    ::kill(pid, SIGKILL);
  }
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(PurchaseKillTest, KilledWhileBuyingNoPaymentIsLostOrGrantedTwice) {
  testing_support::TempDir profile;
  eng::WorldConfig config;
  config.profile = profile.path();
  eng::World world(config);
  const std::string helper = testing_support::HelperBinDir() + "/purchase_buyer_helper_main";
  ASSERT_EQ(::access(helper.c_str(), X_OK), 0) << helper;

  Seen s;
  auto check = [&](const std::string& round) {
    s = Read(profile.path());
    for (const auto& [tx, times] : s.recordByStoreTx) {
      ASSERT_EQ(times, 1) << round << ": transaction " << tx << " granted " << times << " times";
      ASSERT_TRUE(s.paid.count(tx)) << round << ": " << tx << " granted but never delivered";
    }
    ASSERT_EQ(s.gems, 1000L * static_cast<long>(s.history)) << round << ": gems and history disagree";
    for (const auto& tx : s.confirmed)
      ASSERT_TRUE(s.recordByStoreTx.count(tx)) << round << ": " << tx << " confirmed but not in the saved record";
  };

  // Named points first: each kill leaves a purchase between two steps of its road.
  for (const char* point : {"delivered", "granted", "saved", "delivered", "granted", "saved"}) {
    const int status = RunBuyer(helper, profile.path(), point, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << point << ": the named point never came, status " << status;
    ASSERT_NO_FATAL_FAILURE(check(point));
  }
  // Then random moments of a buying loop.
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<long> delayUs(30000, 400000);
  // At least 24 rounds, and more (up to 80) until six purchases were paid: a slow build buys
  // fewer in each window.
  for (int round = 0; round < 24 || (s.paid.size() < 6 && round < 80); ++round) {
    const int status = RunBuyer(helper, profile.path(), "loop", delayUs(rng));
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the buyer stopped by itself, status " << status;
    ASSERT_NO_FATAL_FAILURE(check("random round " + std::to_string(round)));
  }
  // The next start settles what the kills left: every payment granted once and confirmed.
  const int status = RunBuyer(helper, profile.path(), "settle", 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ASSERT_NO_FATAL_FAILURE(check("settled"));
  EXPECT_GE(s.paid.size(), 6u);
  for (const auto& tx : s.paid) {
    EXPECT_EQ(s.recordByStoreTx.count(tx), 1u) << tx << " paid and not granted";
    EXPECT_TRUE(s.confirmed.count(tx)) << tx << " paid and never confirmed";
  }
}

}  // namespace
