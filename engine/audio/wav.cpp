/*
 * Converts between AudioClip samples and 16-bit PCM RIFF files held whole in memory. Write lays
 * out a fixed 44-byte header and then the samples; Read walks the chunks in file order and
 * averages the channels into one. The Put and Get helpers fix the byte order to little-endian,
 * whatever the host.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
// Only the top byte needs the cast: shifted by 24 as an int, a value of 0x80 or more would reach
// the sign bit.
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool Wav::Write(const std::string& path, const AudioClip& clip) {
  const std::vector<int16_t> pcm = clip.ToInt16();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
  // give 200 data bytes and a size of 236.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(clip.sampleRate()));
  Put32(out, static_cast<uint32_t>(clip.sampleRate()) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!f) {
    Log::Error(Str("wav: cannot write '", path, "'"));
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> Wav::Read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the size test below rejects.
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    Log::Error(Str("wav: '", path, "' is not a WAV file"));
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    const uint32_t size = Get32(&d[pos + 4]);
    const unsigned char* body = &d[pos + 8];
    if (pos + 8 + size > d.size()) break;
    // The format chunk has to come before the data: until it is read, bits is 0 and the data
    // branch does not match.
    if (std::memcmp(&d[pos], "fmt ", 4) == 0 && size >= 16) {
      if (Get16(body) != 1) break;
      channels = Get16(body + 2);
      rate = static_cast<int>(Get32(body + 4));
      bits = Get16(body + 14);
    } else if (std::memcmp(&d[pos], "data", 4) == 0 && bits == 16 && (channels == 1 || channels == 2)) {
      const size_t frames = size / (2 * channels);
      std::vector<float> s(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(Get16(body + 2 * (i * channels + c))) / 32767.0f;
        s[i] = sum / channels;
      }
      std::string name = path.substr(path.find_last_of('/') + 1);
      return AudioClip::Create(name.substr(0, name.rfind('.')), std::move(s), rate);
    }
    // Chunks are padded to an even length, so a size of 5 moves pos by 14.
    pos += 8 + size + (size & 1);
  }
  Log::Error(Str("wav: '", path, "' is not 16-bit PCM mono or stereo"));
  return nullptr;
}

}  // namespace engine
