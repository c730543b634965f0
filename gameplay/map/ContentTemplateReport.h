#pragma once
// The placements of the campaign whose template address does not resolve to a road item
// template: the file is missing or broken, or its root is not a road item. Installed as the
// campaign contents' load check (once every kind of road item has its template), such a
// placement fails the load of its era, naming the content's file and the placement.
#include <string>
#include <vector>

#include "data/config/CampaignConfigSO.h"

class ContentTemplateReport {
 public:
  struct Entry {
    std::string content;  // the content's name
    int index = 0;        // the placement's position in its content
    std::string address;
    std::string reason;
  };

  // Every unresolved placement of every content of every era, in campaign order. Each
  // address is read once.
  static std::vector<Entry> Check(const CampaignConfigSO& campaign);
  // One line per distinct address with how many placements name it.
  static std::string Summary(const std::vector<Entry>& entries);
  // Why an address is not a road item template; empty when it is.
  static std::string ProblemOf(const std::string& address);
  // Makes every era of the campaign check its contents' placements as it loads.
  static void InstallLoadCheck();
};
