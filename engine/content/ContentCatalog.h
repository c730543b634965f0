#pragma once
// The content catalogue: which bundle holds each downloadable asset, where each bundle lives
// and what it must hash to. The catalogue is one JSON file beside its bundles:
//
//   {"bundles": {"eras_t2": {"file": "bundles/eras_t2.bundle", "size": 1234, "md5": "..."}},
//    "entries": {"Era_T2_E1": {"bundle": "eras_t2", "entry": "eras/T2_E1", "type": "EraDataSO"}},
//    "labels":  {"default": ["Era_T2_E1"], "era_2": ["Era_T2_E1"]}}
//
// A bundle's "file" is relative to the catalogue's folder (never rooted, never climbing out);
// its address is the catalogue's folder address joined with it. A key is an entry's address or
// a label; looking it up gives one location per entry.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ContentBundleInfo {
  std::string name;
  std::string file;  // relative to the catalogue's folder
  std::string url;   // the catalogue's folder address + file
  std::int64_t size = 0;
  std::string md5;  // lower-case hex
};

struct ContentLocation {
  std::string primaryKey;  // the entry's address
  std::string internalId;  // where its bundle is fetched from
  std::string bundle;
  std::string entry;  // the entry's name inside its bundle
  std::string type;
  std::int64_t size = 0;  // of the bundle
  std::string md5;
};

class ContentCatalog {
 public:
  // Nothing, with the reason, for text that is not a catalogue: bad JSON, a bundle file that
  // is no relative path inside the folder, an entry of an unknown bundle, a label naming an
  // unknown entry, a size below zero, a digest that is not 32 lower-case hex digits.
  static std::optional<ContentCatalog> Parse(std::string_view json, std::string folderUrl, std::string* error);

  // The locations of an address or a label, in the label's order; empty when the key is unknown.
  std::vector<ContentLocation> Locate(const std::string& key) const;
  bool Contains(const std::string& key) const;
  const ContentBundleInfo* Bundle(const std::string& name) const;
  const std::map<std::string, ContentBundleInfo>& bundles() const { return bundles_; }
  // Every key the catalogue answers: entry addresses, then labels.
  std::vector<std::string> Keys() const;
  const std::string& folderUrl() const { return folderUrl_; }

  static bool IsLowerHexDigest(std::string_view text);

 private:
  struct Entry {
    std::string bundle, entry, type;
  };
  ContentLocation LocationOf(const std::string& address, const Entry& e) const;

  std::string folderUrl_;
  std::map<std::string, ContentBundleInfo> bundles_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, std::vector<std::string>> labels_;
};

}  // namespace eng
