/*
 * Converts between rows of JSON cells and rows of plain text, and builds sheet range strings with
 * lettered columns. The text forms of read and write wrap the JSON forms and pass on their
 * outcome.
 */
#include "framework/kits/GoogleSheetCollector.h"

#include <algorithm>
#include <cctype>

#include "engine/reflect/FieldCodecs.h"

namespace TilmoHelper {

eng::Task<GoogleSheetCollector::Rows> GoogleSheetCollector::ReadAsync(const std::string&, const std::string&) {
  return eng::Task<Rows>::FromResult(Rows{});
}

// The names are taken by value so they live in the coroutine frame while ReadAsync, which takes
// references, is awaited.
eng::Task<GoogleSheetCollector::TextRows> GoogleSheetCollector::ReadStringAsync(std::string sheetName, std::string queryRange) {
  Rows rows = co_await ReadAsync(sheetName, queryRange);
  TextRows out;
  for (auto& r : rows) {
    std::vector<std::string> texts;
    // get leaves out the quotes that dump would put around a string; other cells become JSON text,
    // so null reads "null".
    for (auto& cell : r) texts.push_back(cell.is_string() ? cell.get<std::string>() : cell.dump());
    out.push_back(std::move(texts));
  }
  co_return out;
}

eng::Task<bool> GoogleSheetCollector::WriteAsync(const std::string&, const std::string&, const Rows&) {
  return eng::Task<bool>::FromResult(false);
}

eng::Task<bool> GoogleSheetCollector::WriteStringAsync(std::string sheetName, std::string queryRange, TextRows rows) {
  Rows objects;
  for (auto& r : rows) {
    // Each cell becomes a JSON string, so "12" is passed on as text, not as a number.
    std::vector<nlohmann::json> cells(r.begin(), r.end());
    objects.push_back(std::move(cells));
  }
  bool ok = co_await WriteAsync(sheetName, queryRange, objects);
  co_return ok;
}

// Columns count from 1 and no letter stands for zero, hence n - 1 in both steps: 28 gives 27 % 26
// = 1, B, then 27 / 26 = 1, A, so "AB". Zero or less gives an empty string.
std::string GoogleSheetCollector::ColumnLetters(int n) {
  std::string s;
  while (n > 0) {
    s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    n = (n - 1) / 26;
  }
  return s;
}

std::string GoogleSheetCollector::ToSheetRange(int minX, int minY, int maxX, int maxY) {
  return ColumnLetters(minX) + std::to_string(minY) + ":" + ColumnLetters(maxX + 1) + std::to_string(maxY + 1);
}

std::string GoogleSheetCollector::JoinRange(const std::string& sheetName, const std::string& range) {
  // all_of is true for an empty range, so that also yields the bare sheet name.
  const bool blank = std::all_of(range.begin(), range.end(), [](unsigned char c) { return std::isspace(c); });
  return blank ? sheetName : sheetName + "!" + range;
}

}  // namespace TilmoHelper
