/*
 * Packs named byte strings into one file and reads them back one at a time. Build writes the index
 * and then the data; Open checks the index against the file's size and keeps the path, the data
 * start and the spans. No file stays open in between: Read opens it again by path and seeks
 * straight to the entry, so the file has to stay in place while the bundle is used.
 */
#include "engine/content/ContentBundle.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}
}  // namespace

std::string ContentBundle::Build(const std::map<std::string, std::string>& entries) {
  nlohmann::json index = nlohmann::json::object();
  std::uint64_t offset = 0;
  for (const auto& [key, bytes] : entries) {
    // Both loops walk the same sorted map, so these offsets match the order in which the bytes are
    // appended: a with 3 bytes and b with 5 give {"a":[0,3],"b":[3,5]}.
    index[key] = {offset, bytes.size()};
    offset += bytes.size();
  }
  // dump() without an indent puts no line break in its output and escapes those inside keys, so
  // Open can take the next newline as the end of the index.
  std::string out = std::string(kMagic) + "\n" + index.dump() + "\n";
  for (const auto& [key, bytes] : entries) out += bytes;
  return out;
}

std::optional<ContentBundle> ContentBundle::Open(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  if (!in || ec) {
    Fail(error, "cannot read " + file.string());
    return std::nullopt;
  }
  std::string magic;
  std::getline(in, magic);
  if (magic != kMagic) {
    Fail(error, file.filename().string() + " is not a content bundle");
    return std::nullopt;
  }
  std::string line;
  char c = 0;
  while (in.get(c) && c != '\n') {
    line.push_back(c);
    if (line.size() > kMaxIndexBytes) {
      Fail(error, file.filename().string() + ": the index is too long");
      return std::nullopt;
    }
  }
  // At the end of the file c keeps the last byte read, or 0, so only a real newline gets past this
  // test.
  if (c != '\n') {
    Fail(error, file.filename().string() + ": the index is cut short");
    return std::nullopt;
  }
  ContentBundle b;
  b.file_ = file;
  // The two ones are the newlines, which were read but not stored. For the 21-character index
  // above, the data starts at 10 + 1 + 21 + 1 = 33 and b at 36.
  b.dataStart_ = magic.size() + 1 + line.size() + 1;
  auto index = nlohmann::json::parse(line, nullptr, false);
  if (index.is_discarded() || !index.is_object()) {
    Fail(error, file.filename().string() + ": the index is not an object");
    return std::nullopt;
  }
  for (const auto& [key, span] : index.items()) {
    if (!span.is_array() || span.size() != 2 || !span[0].is_number_unsigned() || !span[1].is_number_unsigned()) {
      Fail(error, file.filename().string() + ": entry '" + key + "' has no [offset, size]");
      return std::nullopt;
    }
    const auto offset = span[0].get<std::uint64_t>(), size = span[1].get<std::uint64_t>();
    const std::uint64_t dataSize = fileSize - b.dataStart_;
    // The size is compared with what remains after the offset, because offset + size could wrap
    // round. With 8 data bytes, [3,5] passes and [3,6] fails as 6 > 5. If dataStart_ is past the
    // end, dataSize has wrapped, but the first test rejects the entry before it is used.
    if (b.dataStart_ > fileSize || offset > dataSize || size > dataSize - offset) {
      Fail(error, file.filename().string() + ": entry '" + key + "' lies past the end of the file");
      return std::nullopt;
    }
    b.index_[key] = {offset, size};
  }
  return b;
}

std::vector<std::string> ContentBundle::Keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : index_) out.push_back(k);
  return out;
}

std::optional<std::string> ContentBundle::Read(const std::string& key, std::string* error) const {
  auto it = index_.find(key);
  if (it == index_.end()) {
    Fail(error, "no entry '" + key + "' in " + file_.filename().string());
    return std::nullopt;
  }
  std::ifstream in(file_, std::ios::binary);
  std::string bytes(it->second.second, '\0');
  // A file that has shrunk since Open gives a short read, which fails here instead of returning a
  // tail of zero bytes.
  if (!in.seekg(static_cast<std::streamoff>(dataStart_ + it->second.first)) ||
      !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    Fail(error, "cannot read '" + key + "' from " + file_.filename().string());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace eng
