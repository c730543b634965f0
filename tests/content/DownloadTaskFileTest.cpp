// The stored form of a download task: what a task file left by an earlier run may hold.
#include <gtest/gtest.h>

#include <string>

#include "content/download/DownloadTask.h"

namespace {

// The head leaves the JSON object open on purpose; each case supplies the remaining members and
// the closing brace.
TEST(DownloadTaskFileTest, CountsAndStateAreWholeNumbersOrTheFileIsRefused) {
  const std::string head = R"({"id":"t1","fileName":"t1.part")";
  struct Case {
    const char* name;
    std::string rest;
    bool accepted;
    const char* errorHas;
  };
  // 4294967298 is 2^32 + 2, which would become the valid state 2 if it were cut to 32 bits. The
  // range must therefore be checked on the full number, which the error also prints.
  const Case cases[] = {
      {"written by this game", R"(,"totalBytes":836,"downloadedBytes":400,"state":2,"expectedBytes":836})", true, ""},
      {"counts left out read as 0", "}", true, ""},
      {"a count too long for 64 bits", R"(,"expectedBytes":66666666666666666666666666666666})", false, "expectedBytes"},
      {"a count of 1e300", R"(,"totalBytes":1e300})", false, "totalBytes"},
      {"a fraction", R"(,"downloadedBytes":12.5})", false, "downloadedBytes"},
      {"a count as text", R"(,"totalBytes":"836"})", false, "totalBytes"},
      {"a state past the last", R"(,"state":99})", false, "unknown state 99"},
      {"a state too long for an int", R"(,"state":4294967298})", false, "unknown state 4294967298"},
      {"a negative count", R"(,"downloadedBytes":-1})", false, "below zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto dto = DownloadTaskDto::FromJson(head + c.rest, &error);
    EXPECT_EQ(dto.has_value(), c.accepted) << error;
    // A refusal must name the field or value at fault, not just fail.
    if (!c.accepted) {
      EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
  }
  // The error pointer is optional, so null is passed here. The values are then read back to show
  // that they land in the right members.
  const auto dto = DownloadTaskDto::FromJson(head + cases[0].rest, nullptr);
  ASSERT_TRUE(dto.has_value());
  EXPECT_EQ(dto->totalBytes, 836);
  EXPECT_EQ(dto->downloadedBytes, 400);
  EXPECT_EQ(dto->state, 2);
  EXPECT_EQ(dto->expectedBytes, 836);
}

}  // namespace
