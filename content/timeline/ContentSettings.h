#pragma once
// Where the content server is. Empty by default (nothing downloads); set by "content.json" in
// the profile folder ({"baseAddress": "https://...", "caFile": "..."}) and overridden by the
// environment (DOVALETH_CONTENT_URL, DOVALETH_CONTENT_CA_FILE). https anywhere, plain http only
// to this machine: an address the HTTP client refuses turns downloads off, with the reason.
#include <string>

struct ContentSettings {
  std::string baseAddress;  // ends in "/"; empty: nothing downloads
  std::string caFile;       // extra trusted CA bundle (verification stays on)
  std::string problem;      // why a configured address was refused (it is then empty)

  static ContentSettings Load();
};
