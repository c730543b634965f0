/*
 * Edits a template by way of a live copy: Run parses the file into a JSON tree, instantiates it,
 * and passes each script command to RunImage or RunText, which call the matching collector method.
 * Afterwards NodeAt finds the tree node of each collected component and Patch copies the
 * component's fields into it. The tree reaches the disk only after every command has succeeded and
 * only if the script asks for it. Register wraps all this in a scene that runs one script and
 * quits.
 */
#include "tools/references/ReferenceCollectorTool.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/storage/FileUtil.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "engine/ui/text/FontLibrary.h"
#include "ui/framework/ImageReferenceManager.h"
#include "ui/framework/TextReferenceManager.h"

using Game::Utilities::ImageReferenceManager;
using Game::Utilities::TextReferenceManager;
using json = nlohmann::ordered_json;

namespace {

// Reads argument i of a command, where index 0 is the command's name. It accepts true and false
// only, so 1 or "true" is refused, and out keeps its value on failure.
bool Arg(const nlohmann::json& c, std::size_t i, bool& out) {
  if (c.size() <= i || !c[i].is_boolean()) return false;
  out = c[i].get<bool>();
  return true;
}

// One command of the image collector; false when it is unknown or its arguments do not fit.
bool RunImage(ImageReferenceManager& m, const nlohmann::json& c, std::string& error) {
  // Run has already checked that c is a non-empty array starting with a string. Arguments are
  // tested in the same condition as the name, so ["SelectAll", 1] matches no branch and ends in
  // the error at the bottom without touching the collector.
  const std::string op = c[0].get<std::string>();
  bool a = false, b = false;
  if (op == "RefreshReferences") m.RefreshReferences();
  else if (op == "ApplyAllSprites") m.ApplyAllSprites();
  else if (op == "ApplyAllProperties") m.ApplyAllProperties();
  else if (op == "ApplySelectedProperties") m.ApplySelectedProperties();
  else if (op == "SelectAll" && Arg(c, 1, a)) m.SelectAll(a);
  else if (op == "SetAllRaycastTarget" && Arg(c, 1, a)) m.SetAllRaycastTarget(a);
  else if (op == "SetSelectedRaycastTarget" && Arg(c, 1, a)) m.SetSelectedRaycastTarget(a);
  else if (op == "SetAllMaskable" && Arg(c, 1, a)) m.SetAllMaskable(a);
  else if (op == "SetSelectedMaskable" && Arg(c, 1, a)) m.SetSelectedMaskable(a);
  else if (op == "SetAllBoth" && Arg(c, 1, a) && Arg(c, 2, b)) m.SetAllBoth(a, b);
  else if (op == "SetSelectedBoth" && Arg(c, 1, a) && Arg(c, 2, b)) m.SetSelectedBoth(a, b);
  else if (op == "SetSelectedSprite" && c.size() > 1 && c[1].is_string()) {
    // Find receives the error string, so a failed lookup can return without composing a message of
    // its own.
    auto sprite = eng::SpriteLibrary::Instance().Find(c[1].get<std::string>(), &error);
    if (!sprite) return false;
    m.SetSelectedSprite(sprite);
  } else {
    error = "unknown image command or arguments: " + c.dump();
    return false;
  }
  return true;
}

// The text counterpart of RunImage, with the same contract: c starts with a string, and false
// means the command was not carried out.
bool RunText(TextReferenceManager& m, const nlohmann::json& c, std::string& error) {
  const std::string op = c[0].get<std::string>();
  bool a = false, b = false;
  if (op == "RefreshReferences") m.RefreshReferences();
  else if (op == "ApplyAllProperties") m.ApplyAllProperties();
  else if (op == "ApplySelectedProperties") m.ApplySelectedProperties();
  else if (op == "SelectAll" && Arg(c, 1, a)) m.SelectAll(a);
  else if (op == "SetAllAutoSizing" && Arg(c, 1, a)) m.SetAllAutoSizing(a);
  else if (op == "SetSelectedAutoSizing" && Arg(c, 1, a)) m.SetSelectedAutoSizing(a);
  else if (op == "SetAllWordWrapping" && Arg(c, 1, a)) m.SetAllWordWrapping(a);
  else if (op == "SetSelectedWordWrapping" && Arg(c, 1, a)) m.SetSelectedWordWrapping(a);
  else if (op == "SetAllRichText" && Arg(c, 1, a)) m.SetAllRichText(a);
  else if (op == "SetSelectedRichText" && Arg(c, 1, a)) m.SetSelectedRichText(a);
  else if (op == "SetAllParseEscapeCharacters" && Arg(c, 1, a)) m.SetAllParseEscapeCharacters(a);
  else if (op == "SetSelectedParseEscapeCharacters" && Arg(c, 1, a)) m.SetSelectedParseEscapeCharacters(a);
  else if (op == "SetAllKerning" && Arg(c, 1, a)) m.SetAllKerning(a);
  else if (op == "SetSelectedKerning" && Arg(c, 1, a)) m.SetSelectedKerning(a);
  else if (op == "SetAllRaycastTarget" && Arg(c, 1, a)) m.SetAllRaycastTarget(a);
  else if (op == "SetSelectedRaycastTarget" && Arg(c, 1, a)) m.SetSelectedRaycastTarget(a);
  else if (op == "SetAllMaskable" && Arg(c, 1, a)) m.SetAllMaskable(a);
  else if (op == "SetSelectedMaskable" && Arg(c, 1, a)) m.SetSelectedMaskable(a);
  else if (op == "SetAllUIProperties" && Arg(c, 1, a) && Arg(c, 2, b)) m.SetAllUIProperties(a, b);
  else if (op == "SetSelectedUIProperties" && Arg(c, 1, a) && Arg(c, 2, b)) m.SetSelectedUIProperties(a, b);
  else if (op == "SetSelectedFont" && c.size() > 1 && c[1].is_string()) {
    auto font = eng::FontLibrary::Instance().Find(c[1].get<std::string>(), &error);
    if (!font) return false;
    m.SetSelectedFont(font);
  } else {
    error = "unknown text command or arguments: " + c.dump();
    return false;
  }
  return true;
}

// The template node at `path` below `root` ("A/B": child A, then its child B).
json* NodeAt(json& root, const std::string& path) {
  json* node = &root;
  std::size_t start = 0;
  // Takes one name per pass. For "A/B" the first pass cuts "A" and moves start to 2; the second
  // finds no further slash, takes "B" to the end and leaves the loop. An empty path skips the loop
  // and yields the root itself.
  while (start <= path.size() && !path.empty()) {
    const std::size_t end = path.find('/', start);
    const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The search does not stop at the first match, so among children with the same name the last
    // one is taken. No match at all makes the whole path fail with null.
    json* next = nullptr;
    if (node->contains("children"))
      for (json& child : (*node)["children"])
        if (child.value("name", std::string()) == name) next = &child;
    if (!next) return nullptr;
    node = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return node;
}

// Writes the live component's fields into its entry of the template node.
void Patch(json& node, const eng::Component& c, const eng::Transform* owner) {
  // typeid on a reference to a polymorphic object gives its actual class, so the registry is asked
  // for the concrete component type and not for eng::Component.
  const eng::ComponentType* type = eng::ComponentRegistry::Find(std::type_index(typeid(c)));
  if (!type || !type->write || !node.contains("components")) return;
  const json fields = type->write(c, eng::WriteContext{owner});
  // Only the keys that the writer produced are replaced or added; other keys of the entry stay as
  // they were in the file.
  for (json& entry : node["components"])
    if (entry.value("type", std::string()) == type->name)
      for (const auto& [key, value] : fields.items()) entry[key] = value;
}

}  // namespace

bool ReferenceCollectorTool::Run(const nlohmann::json& script, const std::filesystem::path& assets, std::string& report) {
  if (!script.is_object() || !script.contains("template") || !script["template"].is_string()) {
    report = "the script needs a \"template\" address";
    return false;
  }
  const std::string address = script["template"].get<std::string>();
  const std::string collector = script.value("collector", std::string("TextReferenceManager"));
  const std::filesystem::path file = assets / (address + ".json");
  std::ifstream in(file);
  // With exceptions turned off, a missing file and malformed JSON both end as a discarded value,
  // caught by the next check. The ordered JSON type keeps the keys in file order, so a rewritten
  // template does not get them sorted.
  json tree = json::parse(in, nullptr, false);
  if (tree.is_discarded() || !tree.is_object()) {
    report = file.string() + ": not a template";
    return false;
  }
  std::string error;
  auto t = eng::Template::FromJson(tree, file.string(), &error);
  if (!t) {
    report = error;
    return false;
  }
  eng::Ref<eng::GameObject> root = eng::Instantiate(*t);
  if (!root) {
    report = file.string() + ": cannot be instantiated";
    return false;
  }
  auto* images = root->GetComponent<ImageReferenceManager>();
  auto* texts = root->GetComponent<TextReferenceManager>();
  const bool image = collector == "ImageReferenceManager";
  // Any collector name other than "ImageReferenceManager" selects the text collector. From here
  // on, each early return has to destroy the instantiated root first.
  if ((image && !images) || (!image && !texts)) {
    report = file.string() + ": no " + collector + " on the template's root";
    eng::Object::DestroyImmediate(root.Get());
    return false;
  }
  const nlohmann::json commands = script.value("commands", nlohmann::json::array());
  for (const nlohmann::json& c : commands) {
    // The shape checks come first because RunImage and RunText read c[0] as a string. The first
    // failing command ends the run, while the tree is still unpatched and the file untouched.
    if (!c.is_array() || c.empty() || !c[0].is_string() || !(image ? RunImage(*images, c, error) : RunText(*texts, c, error))) {
      report = error.empty() ? "bad command " + c.dump() : error;
      eng::Object::DestroyImmediate(root.Get());
      return false;
    }
  }
  std::size_t patched = 0;
  auto patch = [&](const std::string& path, const eng::Component* c) {
    if (!c) return;  // deleted since the refresh
    // A path that leaves the collector (its own object) names the root.
    json* node = c->gameObject() == root.Get() ? &tree : NodeAt(tree, path);
    if (!node) return;
    Patch(*node, *c, c->transform());
    // Counts the components whose node was found, including those for which Patch had nothing to
    // write.
    ++patched;
  };
  if (image)
    for (auto& r : images->imageReferences) patch(r.path, r.image.Get());
  else
    for (auto& r : texts->textReferences) patch(r.path, r.text.Get());
  // The live objects must last until here, since patching reads their fields.
  eng::Object::DestroyImmediate(root.Get());
  report = address + ": " + std::to_string(patched) + " components";
  // Without "write": true this is a dry run: the commands ran and the count is reported, but the
  // patched tree is dropped.
  if (!script.value("write", false)) return true;
  const eng::FileResult w = eng::FileUtil::WriteAtomic(file, tree.dump(1) + "\n");
  if (!w.ok) {
    report = file.string() + ": " + w.error;
    return false;
  }
  report += " written";
  return true;
}

void ReferenceCollectorTool::Register() {
  eng::SceneManager::RegisterScene("reference_collectors", [](eng::Scene&) {
    const char* path = std::getenv("DOVALETH_COLLECTOR_SCRIPT");
    std::string report;
    if (!path) {
      std::fprintf(stderr, "reference_collectors: set DOVALETH_COLLECTOR_SCRIPT to a command file\n");
    } else {
      std::ifstream in(path);
      // A file that is missing or not JSON gives a discarded value here; Run then refuses it
      // because it is not an object.
      const nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
      if (!Run(script, eng::Application::assetsPath(), report))
        std::fprintf(stderr, "reference_collectors: %s\n", report.c_str());
      else
        std::printf("reference_collectors: %s\n", report.c_str());
    }
    // Reached on success, on failure and without a script, so the scene never keeps the
    // application running.
    eng::Application::Quit();
  });
}
