#pragma once
// Where the backend is and how to talk to it. Read from "backend.json" in the profile folder,
// then overridden by the environment (DOVALETH_BACKEND_URL, DOVALETH_BACKEND_KEY,
// DOVALETH_BACKEND_REMOVAL_KEY, DOVALETH_BACKEND_MEDIA_TYPE, DOVALETH_BACKEND_TIMEOUT_MS,
// DOVALETH_BACKEND_CA_FILE, DOVALETH_BACKEND_MAX_REPLY_BYTES). No key is built in; an empty
// base address turns the client off. A base address the HTTP client refuses (plain http to
// another machine would carry the key and the record in clear) turns it off too, with an error
// logged and reported once (the boot loads the settings first thing, so it shows at start-up).
#include <chrono>
#include <cstddef>
#include <string>

struct BackendSettings {
  std::string baseAddress;  // ends in "/"; empty: nothing is sent
  std::string requestKey;   // "X-API-Key" of every request
  std::string removalKey;   // inside the removal body
  std::string binaryMediaType = "application/octet-stream";
  std::chrono::milliseconds timeout{30000};
  std::string caFile;  // extra trusted CA bundle (verification stays on)
  // A reply longer than this is refused while it arrives. A record is a few kilobytes.
  std::size_t maxReplyBytes = 4u << 20;
  // Why the configured base address was refused (it is then empty); empty when it was not.
  std::string problem;

  static BackendSettings Load();
};
