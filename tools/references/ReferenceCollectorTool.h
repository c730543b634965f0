#pragma once
// "reference_collectors": runs the image and text reference collectors' commands on a
// template file, as an author would in the scene editor, and writes the changed component
// fields back into the template. The collector must sit on the template's root. The commands
// come from the JSON file named by DOVALETH_COLLECTOR_SCRIPT:
//   {"template": "ui/layers/SettingMainMenuLayer", "collector": "TextReferenceManager",
//    "commands": [["RefreshReferences"], ["SelectAll", true], ["SetSelectedFont", "Default"],
//                 ["SetAllRichText", false], ["ApplySelectedProperties"]],
//    "write": true}
//
//   DOVALETH_COLLECTOR_SCRIPT=edit.json dovaleth --headless --scene reference_collectors --frames 2
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class ReferenceCollectorTool {
 public:
  static void Register();
  // Runs a script against the assets folder; false with the error when it cannot.
  static bool Run(const nlohmann::json& script, const std::filesystem::path& assets, std::string& report);
};
