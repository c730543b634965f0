/*
 * Works out a sound file's rate, channel count and length from its bytes without decoding any
 * audio. Load reads the file into memory, picks a parser by the first four bytes, and fills a clip
 * only once that parser has succeeded. Both parsers refuse a rate that is not positive, which Load
 * relies on when it divides by it.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

// The top byte is widened to unsigned before the shift, since 0x80 << 24 does not fit a signed
// int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t U64(const unsigned char* p) { return U32(p) | (std::uint64_t(U32(p + 4)) << 32); }

bool ReadAll(const std::filesystem::path& path, std::vector<unsigned char>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// RIFF/WAVE: the "fmt " chunk gives the layout, the "data" chunk's size the length.
bool ParseWav(const std::vector<unsigned char>& b, int& rate, int& channels, long long& frames, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  std::size_t pos = 12;
  int blockAlign = 0;
  bool haveFmt = false;
  while (pos + 8 <= b.size()) {
    const std::uint32_t size = U32(&b[pos + 4]);
    const std::size_t body = pos + 8;
    if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > b.size()) break;
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      blockAlign = U16(&b[body + 12]);
      haveFmt = true;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      if (!haveFmt || blockAlign == 0 || rate <= 0 || channels <= 0) {
        error = "WAVE data before a valid format chunk";
        return false;
      }
      // The loop condition keeps body within the file, so this cannot wrap. A chunk that claims
      // more than the file holds counts only the bytes present: 176400 bytes at a block align of 4
      // give 44100 frames.
      const std::uint64_t avail = b.size() - body;
      frames = static_cast<long long>(std::min<std::uint64_t>(size, avail) / static_cast<std::uint64_t>(blockAlign));
      return true;
    }
    // Chunks are padded to an even size and the pad byte is not counted in size: a 16-byte chunk
    // at 12 leads to 36, a 17-byte one to 38.
    pos = body + size + (size & 1);
  }
  error = "WAVE file without a format and data chunk";
  return false;
}

// Ogg Vorbis: the identification header on the first page gives the rate; the last page's
// granule position is the number of frames.
bool ParseOgg(const std::vector<unsigned char>& b, int& rate, int& channels, long long& frames, std::string& error) {
  // The minimum of 58 bytes keeps the read of b[26] and the start of the backward scan in range.
  if (b.size() < 28 + 30 || std::memcmp(b.data(), "OggS", 4) != 0) {
    error = "not an Ogg file";
    return false;
  }
  const std::size_t segments = b[26];
  const std::size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
    error = "Ogg file without a Vorbis stream";
    return false;
  }
  channels = b[packet + 11];
  rate = static_cast<int>(U32(&b[packet + 12]));
  if (rate <= 0 || channels <= 0) {
    error = "Vorbis header with no rate or channels";
    return false;
  }
  // Scans back from the last place where a 27-byte page header fits. A granule position of all
  // ones means that no packet ends on that page, so the search goes on to an earlier one.
  for (std::size_t i = b.size() - 27; i > 0; --i) {
    if (std::memcmp(&b[i], "OggS", 4) == 0) {
      const std::uint64_t granule = U64(&b[i + 6]);
      if (granule == ~std::uint64_t{0}) continue;
      frames = static_cast<long long>(granule);
      return true;
    }
  }
  error = "Ogg file without a final page";
  return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, std::string* error) {
  std::string err;
  std::vector<unsigned char> bytes;
  int rate = 0, channels = 0;
  long long frames = 0;
  bool ok = ReadAll(path, bytes, err);
  if (ok) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) ok = ParseWav(bytes, rate, channels, frames, err);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) ok = ParseOgg(bytes, rate, channels, frames, err);
    else {
      err = "unknown sound format (WAV or OGG expected)";
      ok = false;
    }
  }
  if (!ok) {
    if (error) *error = path.string() + ": " + err;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = path.stem().string();
  clip->path_ = path;
  clip->frequency_ = rate;
  clip->channels_ = channels;
  clip->samples_ = frames;
  clip->length_ = static_cast<double>(frames) / rate;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double lengthSeconds, int frequency, int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->frequency_ = frequency;
  clip->channels_ = channels;
  // Fractions of a frame are cut off, while length_ keeps the value asked for. path_ stays empty,
  // which tells the SDL backend that there is nothing to load.
  clip->samples_ = static_cast<long long>(lengthSeconds * frequency);
  clip->length_ = lengthSeconds;
  return clip;
}

}  // namespace eng
