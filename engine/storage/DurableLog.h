#pragma once
// Append-only logs that outlive the process (the stand-ins' journals): one line per call,
// written in one piece and flushed to the disk before the call returns, so appends from two
// processes never interleave inside a line and a crash right after loses nothing.
#include <filesystem>
#include <string>

namespace eng {

// Appends `line` (which should end in '\n'); creates the folder and the file. False with the
// reason in `error` when the file cannot be opened or the line was cut short.
bool AppendDurableLine(const std::filesystem::path& path, const std::string& line, std::string* error = nullptr);

}  // namespace eng
