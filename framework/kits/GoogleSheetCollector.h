#pragma once
// The authors' spreadsheet tool. The game has no spreadsheet connection: reads answer an
// empty table and writes answer false at once; the range-text helpers do real work.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"

namespace TilmoHelper {

class GoogleSheetCollector {
 public:
  using Rows = std::vector<std::vector<nlohmann::json>>;
  using TextRows = std::vector<std::vector<std::string>>;

  GoogleSheetCollector() = default;
  explicit GoogleSheetCollector(std::string spreadsheetId) { (void)spreadsheetId; }
  GoogleSheetCollector& FromSheet(const std::string& spreadsheetId) {
    (void)spreadsheetId;
    return *this;
  }
  void Stop() {}
  void Dispose() {}
  static void OpenCredentialsPath() {}

  eng::Task<Rows> ReadAsync(const std::string& sheetName, const std::string& queryRange);
  eng::Task<TextRows> ReadStringAsync(std::string sheetName, std::string queryRange);
  eng::Task<bool> WriteAsync(const std::string& sheetName, const std::string& queryRange, const Rows& rows);
  eng::Task<bool> WriteStringAsync(std::string sheetName, std::string queryRange, TextRows rows);

  // "{letters of minX}{minY}:{letters of maxX + 1}{maxY + 1}"
  static std::string ToSheetRange(int minX, int minY, int maxX, int maxY);
  // Column letters of n counted from 1 (1 A, 26 Z, 27 AA); empty for 0 or less.
  static std::string ColumnLetters(int n);
  // "Sheet!A1:B2", or the sheet alone when the range is blank.
  static std::string JoinRange(const std::string& sheetName, const std::string& range);
};

}  // namespace TilmoHelper
