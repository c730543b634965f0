#pragma once

#include <string>

// Folders of the test tree and of the built helper programs (see cmake/TestPaths.cpp.in).
namespace testing_support {
extern const char* const kTestDataDir;
extern const char* const kHelperBinDir;
inline std::string TestDataDir() { return kTestDataDir; }
inline std::string HelperBinDir() { return kHelperBinDir; }
}  // namespace testing_support
