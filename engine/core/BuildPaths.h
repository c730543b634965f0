#pragma once

// Folders of this checkout, written into one generated source at configure time so that no
// compile command carries an absolute path (the compiler cache then hits across checkouts).
namespace eng {
extern const char* const kBuildAssetsDir;
}
