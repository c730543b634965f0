/*
 * Turns an asset id into the JSON object that ConfigLoader::Load reads fields from, and answers
 * what the field codecs ask meanwhile. Load makes its loader current for the thread, ReadFile
 * hands over either the object parked by a ParsedFileScope or the file from disk, and the codecs
 * reach the loader again through the free functions of config_detail. The current loader and the
 * parked file are both per thread, so a load has to stay on the thread that opened its scopes.
 */
#include "data/config/ConfigLoader.h"
#include "data/config/ConfigParsedFile.h"
#include "data/config/ConfigTextLoad.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/JsonLimits.h"

namespace {
thread_local ConfigLoader* tCurrent = nullptr;

struct ParsedFile {
  const ConfigLoader* loader = nullptr;
  std::string id;
  std::string typeName;
  eng::OrderedJson json;
};
thread_local ParsedFile tParsed;
}  // namespace

namespace config_detail {

// Scopes nest: loading a reference opens another one, and its end gives the outer load its loader
// back. They must end in reverse order on the thread that made them.
CurrentLoaderScope::CurrentLoaderScope(ConfigLoader* loader) : previous_(tCurrent) { tCurrent = loader; }
CurrentLoaderScope::~CurrentLoaderScope() { tCurrent = previous_; }

ConfigLoader* CurrentLoader() { return tCurrent; }

// There is one slot per thread: a second scope opened inside this one would replace its file, and
// closing it empties the slot rather than restoring it.
ParsedFileScope::ParsedFileScope(const ConfigLoader* loader, const std::string& id, eng::OrderedJson json,
                                 const std::string& typeName) {
  tParsed.loader = loader;
  tParsed.id = id;
  tParsed.typeName = typeName;
  tParsed.json = std::move(json);
}

ParsedFileScope::~ParsedFileScope() {
  tParsed.loader = nullptr;
  tParsed.id.clear();
  tParsed.json = eng::OrderedJson();
}

bool TakeParsedFile(const ConfigLoader* loader, const std::string& id, eng::OrderedJson& out, std::string& typeName) {
  // Both loader and id must match, so a load of another id goes to disk and leaves the slot alone.
  if (!loader || tParsed.loader != loader || tParsed.id != id) return false;
  out = std::move(tParsed.json);
  typeName = std::move(tParsed.typeName);
  tParsed.loader = nullptr;
  tParsed.id.clear();
  tParsed.json = eng::OrderedJson();
  return true;
}

void CheckReference(const std::string& id, eng::ReadContext& ctx) {
  if (tCurrent) tCurrent->CheckReference(id, ctx);
}

void CheckAudioClip(const std::string& address, eng::ReadContext& ctx) {
  if (tCurrent) tCurrent->CheckAudioClip(address, ctx);
}

std::string IdOfAsset(const void* asset) { return tCurrent ? tCurrent->IdOf(asset) : std::string(); }

const eng::EnumTable<RewardType>& RewardTypeNames() {
  using enum RewardType;
  static const eng::EnumTable<RewardType> table{
      {None, "None"}, {Cash, "Cash"}, {RemoveAds, "RemoveAds"}, {Gem, "Gem"}, {Frame, "Frame"},
      {Avatar, "Avatar"}, {Energy, "Energy"}, {EnergyCapacity, "EnergyCapacity"}, {EnergyRecharge, "EnergyRecharge"},
      {GemStartLevel, "GemStartLevel"}, {GemStartEra, "GemStartEra"}, {Trophy, "Trophy"}, {Gun, "Gun"},
      {BPKey, "BPKey"}, {SkipAds, "SkipAds"}, {Ticket, "Ticket"}, {ChallengeToken, "ChallengeToken"},
      {TicketCapacity, "TicketCapacity"}, {TicketRecharge, "TicketRecharge"}, {PetFragment, "PetFragment"},
      {PetPack, "PetPack"}, {PetFeed, "PetFeed"}, {PetSlot, "PetSlot"},
      {ShopPetRewardMultiplier, "ShopPetRewardMultiplier"},
      {ChallengeTowerRewardMultiplier, "ChallengeTowerRewardMultiplier"}, {PetEgg, "PetEgg"},
      {ArenaPass, "ArenaPass"}, {ChallengePoint, "ChallengePoint"}};
  return table;
}

}  // namespace config_detail

ConfigLoader::ConfigLoader(std::filesystem::path root, Options options)
    : root_(std::move(root)), options_(std::move(options)) {}

ConfigLoader::~ConfigLoader() = default;

std::string ConfigLoader::FileOf(const std::string& id) const { return (root_ / (id + ".json")).string(); }

eng::OrderedJson ConfigLoader::ReadFile(const std::string& id, std::string& typeName) const {
  eng::OrderedJson j;
  if (config_detail::TakeParsedFile(this, id, j, typeName)) return j;
  const std::string file = FileOf(id);
  std::string error;
  // Whether the file is there is asked only when it could not be read.
  if (!eng::ReadJsonFile(file, j, error)) {
    if (!std::filesystem::is_regular_file(file)) throw ConfigLoadError(file + ": file not found");
    throw ConfigLoadError("malformed file: " + error);
  }
  if (!j.is_object()) throw ConfigLoadError(file + ": malformed file: it must hold one object");
  auto t = j.find("$type");
  if (t == j.end() || !t->is_string()) throw ConfigLoadError(file + ": $type: required field is missing");
  typeName = t->get<std::string>();
  return j;
}

void ConfigLoader::CheckReference(const std::string& id, eng::ReadContext& ctx) const {
  if (id.empty()) ctx.Fail("empty asset id (an unset reference is null)");
  // Joining an absolute path to the root would drop the root, and ".." could climb out of it. The
  // test is plain text, so "eras/a..b" is refused too.
  if (id.find("..") != std::string::npos || std::filesystem::path(id).is_absolute())
    ctx.Fail("asset id '" + id + "' leaves the configuration folder");
  // Only existence is checked here, not the type. An asset still being loaded already has its
  // entry, so a cycle passes this test and is reported by Load.
  if (assets_.count(id) == 0 && !std::filesystem::is_regular_file(FileOf(id)))
    ctx.Fail("reference to a missing configuration asset '" + id + "'");
}

void ConfigLoader::CheckAudioClip(const std::string& address, eng::ReadContext& ctx) {
  if (options_.audioFolder.empty() || address.empty()) return;
  if (!audioScanned_) {
    // Set before the scan, so a missing folder is not tried again: the list then stays empty and
    // each non-empty address fails. Paths are kept relative with forward slashes, as in
    // "ui/click.ogg".
    audioScanned_ = true;
    std::error_code ec;
    if (std::filesystem::is_directory(options_.audioFolder, ec))
      for (auto& f : std::filesystem::recursive_directory_iterator(options_.audioFolder, ec))
        if (f.is_regular_file())
          audioFiles_.insert(std::filesystem::relative(f.path(), options_.audioFolder).generic_string());
  }
  if (!audioFiles_.count(address)) ctx.Fail("sound clip '" + address + "' is not in " + options_.audioFolder.string());
}

// Searches the views because a base view may hold a different address than the derived object.
// Views are filled after the fields are read, so an asset still loading yields an empty id.
std::string ConfigLoader::IdOf(const void* asset) const {
  for (auto& [id, e] : assets_)
    for (auto& [t, p] : e.views)
      if (p.get() == asset) return id;
  return {};
}

// ---------------------------------------------------------------- assets read from text

eng::OrderedJson config_detail::ParseAssetText(std::string_view text, const std::string& source, std::string& typeName) {
  std::string error;
  eng::OrderedJson j = eng::ParseJsonBounded<eng::OrderedJson>(text, error);
  if (j.is_discarded()) throw ConfigLoadError(source + ": malformed asset: " + error);
  if (!j.is_object()) throw ConfigLoadError(source + ": malformed asset: it must hold one object");
  auto t = j.find("$type");
  if (t == j.end() || !t->is_string()) throw ConfigLoadError(source + ": $type: required field is missing");
  typeName = t->get<std::string>();
  // Removed here because the result goes straight to the field tables; ReadFile leaves the key in
  // and Load erases it.
  j.erase("$type");
  return j;
}
