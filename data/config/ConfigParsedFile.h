#pragma once
// A file that a whole-folder load has already parsed to learn its "$type", handed on to the
// Load that the folder load then starts for the same id, so each file is parsed once. Private
// to the loader's own units.
#include <string>

#include "engine/reflect/FieldTable.h"

class ConfigLoader;

namespace config_detail {

// Keeps the parsed file for the life of the scope; the first ReadFile of that loader and id
// takes it instead of reading the file again. Whatever is not taken is dropped at the end of
// the scope, so a later load reads the file as usual.
class ParsedFileScope {
 public:
  ParsedFileScope(const ConfigLoader* loader, const std::string& id, eng::OrderedJson json, const std::string& typeName);
  ~ParsedFileScope();
  ParsedFileScope(const ParsedFileScope&) = delete;
  ParsedFileScope& operator=(const ParsedFileScope&) = delete;
};

// The parsed file kept for this loader and id, moved into `out` (true), or false.
bool TakeParsedFile(const ConfigLoader* loader, const std::string& id, eng::OrderedJson& out, std::string& typeName);

}  // namespace config_detail
