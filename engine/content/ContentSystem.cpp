#include "engine/content/ContentSystem.h"

#include <curl/curl.h>

#include "engine/net/HttpClient.h"

namespace eng {

namespace {

// "scheme://host:port" of an address, lower-cased by curl, or empty when it does not parse.
std::string OriginOf(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return {};
  std::string origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
    origin = std::string(scheme) + "://" + host + ":" + port;
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return origin;
}

}  // namespace

std::optional<std::vector<ContentLocation>> ContentSystem::LoadResourceLocations(const std::string& key, std::string* error) {
  calls.push_back("locate " + key);
  if (failLookups || !catalog_) {
    if (error) *error = catalog_ ? "content lookup failed" : "no content catalogue is loaded";
    return std::nullopt;
  }
  return catalog_->Locate(key);
}

bool ContentSystem::IsContentUrl(const std::string& url) const {
  if (!catalog_ || !HttpClient::RefusedUrl(url).empty()) return false;
  const std::string origin = OriginOf(url);
  return !origin.empty() && origin == OriginOf(catalog_->folderUrl());
}

}  // namespace eng
