/*
 * Tests whether template addresses lead to a road item, either across a whole campaign or one
 * address at a time as contents load. ProblemOf makes the judgement and gives its reason as text,
 * with an empty string meaning no problem. Check walks timelines, eras and contents and collects
 * the failures, and Summary folds that list into lines for reading.
 */
#include "gameplay/map/ContentTemplateReport.h"

#include <map>
#include <set>

#include "engine/reflect/Template.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/map/TemplateLibrary.h"

std::string ContentTemplateReport::ProblemOf(const std::string& address) {
  if (address.empty()) return "no template is set";
  std::string error;
  auto t = TemplateLibrary::LoadTemplate(address, &error);
  // A failed load must never return an empty reason, because callers would take that as success.
  if (!t) return error.empty() ? "the template does not load" : error;
  if (t->roots().empty()) return "the template is empty";
  const auto& root = t->nodes()[static_cast<std::size_t>(t->roots().front())];
  for (const auto& c : root.comps) {
    // Makes a throwaway instance so that the cast also accepts classes derived from ItemUnit. Only
    // components on the first root are looked at, not those on its children.
    std::unique_ptr<eng::Component> probe = c.type->create();
    if (dynamic_cast<ItemUnit*>(probe.get())) return {};
  }
  return "the template's root is not a road item";
}

void ContentTemplateReport::InstallLoadCheck() {
  ContentDataSO::SetTemplateCheck([](const AssetAddress& prefab) { return ProblemOf(prefab.Address); });
}

std::vector<ContentTemplateReport::Entry> ContentTemplateReport::Check(const CampaignConfigSO& campaign) {
  std::vector<Entry> out;
  std::map<std::string, std::string> known;
  std::set<const ContentDataSO*> seen;
  for (const auto& timeline : campaign.Timelines) {
    if (!timeline) continue;
    for (const auto& era : timeline->Eras) {
      if (!era) continue;
      for (const auto& content : era->Contents) {
        // A content used by several eras is reported once, under its first use.
        if (!content || !seen.insert(content.get()).second) continue;
        for (std::size_t i = 0; i < content->SpawnableObjects.size(); ++i) {
          const std::string& address = content->SpawnableObjects[i].Prefab.Address;
          auto it = known.find(address);
          // Good addresses are remembered too, as empty strings, so they are not loaded again.
          if (it == known.end()) it = known.emplace(address, ProblemOf(address)).first;
          if (!it->second.empty()) out.push_back({content->ContentName, static_cast<int>(i), address, it->second});
        }
      }
    }
  }
  return out;
}

std::string ContentTemplateReport::Summary(const std::vector<Entry>& entries) {
  std::map<std::string, std::pair<int, std::string>> byAddress;
  for (const auto& e : entries) {
    auto& slot = byAddress[e.address];
    ++slot.first;
    // The last reason wins, which loses nothing for a list from Check, where an address has a
    // single reason.
    slot.second = e.reason;
  }
  std::string text;
  for (const auto& [address, count] : byAddress)
    text += (address.empty() ? std::string("(none)") : address) + ": " + std::to_string(count.first) +
            " placements, " + count.second + "\n";
  return text;
}
