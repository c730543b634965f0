#pragma once
// MD5 digests for download checks (not for security: the transport's TLS is). Fed in pieces,
// so a transfer can hash its bytes as they arrive.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(const void* data, std::size_t size);
  // The digest as 32 lower-case hexadecimal digits; the object starts over afterwards.
  std::string FinishHex();

  static std::string OfBytes(std::span<const std::uint8_t> bytes);
  static std::string OfText(std::string_view text);
  // Reads the file in blocks; nothing when it cannot be read (the reason in `error`).
  static std::optional<std::string> OfFile(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  void* ctx_;
};

}  // namespace eng
