/*
 * Computes MD5 digests through OpenSSL's EVP interface, with one digest context per object behind
 * an untyped pointer, which keeps OpenSSL out of the header. The constructor readies the context,
 * Update feeds it and FinishHex reads the digest out; the static helpers run that sequence on a
 * local object. OpenSSL failures surface as std::runtime_error, an unreadable file as an empty
 * optional.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {
EVP_MD_CTX* Ctx(void* p) { return static_cast<EVP_MD_CTX*>(p); }
}  // namespace

Md5::Md5() : ctx_(EVP_MD_CTX_new()) {
  if (!ctx_ || EVP_DigestInit_ex(Ctx(ctx_), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is unavailable");
}

Md5::~Md5() { EVP_MD_CTX_free(Ctx(ctx_)); }

void Md5::Update(const void* data, std::size_t size) {
  // Empty input stops here, so the null pointer an empty span or view may carry is not handed to
  // OpenSSL.
  if (size > 0 && EVP_DigestUpdate(Ctx(ctx_), data, size) != 1) throw std::runtime_error("MD5 update failed");
}

std::string Md5::FinishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  // A finalised context takes no more data until it is initialised again, hence the second init.
  if (EVP_DigestFinal_ex(Ctx(ctx_), digest, &n) != 1 || EVP_DigestInit_ex(Ctx(ctx_), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 finish failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * n);
  for (unsigned int i = 0; i < n; ++i) {
    // High nibble first: byte 0x3A becomes "3a".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string Md5::OfBytes(std::span<const std::uint8_t> bytes) {
  Md5 m;
  m.Update(bytes.data(), bytes.size());
  return m.FinishHex();
}

std::string Md5::OfText(std::string_view text) {
  Md5 m;
  m.Update(text.data(), text.size());
  return m.FinishHex();
}

std::optional<std::string> Md5::OfFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  Md5 m;
  std::vector<char> block(1 << 16);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    // The last read usually falls short of a full block, so gcount gives the number of bytes to
    // hash.
    m.Update(block.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    if (error) *error = file.string() + ": read failed";
    return std::nullopt;
  }
  return m.FinishHex();
}

}  // namespace eng
