// Recipe reading and rendering. Each layer (or each note of a sequence) is one voice:
// oscillator -> filters -> saturation -> envelope and tremolo -> mix. Loops render into a
// ring: what rings past the end wraps to the start, exactly what repeating playback hears.
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using json = nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// At 22050 Hz this is an update about every 0.73 ms. RenderInto and PhaseLock must step on the
// same grid, or the counted cycles would not match the rendered ones.
constexpr long kControlBlock = 16;  // samples between updates of pitch, cutoffs and tremolo

// ---- reading -----------------------------------------------------------------------------

// Validating reader: the first hard error wins; soft problems are warnings naming the field.
class Reader {
 public:
  Reader(std::string source, std::string* error) : source_(std::move(source)), error_(error) {}
  bool ok() const { return ok_; }

  // Only the first call writes the message. Parsing may run on with default values after it, so
  // callers test ok() before they use the result.
  void Fail(const std::string& field, const std::string& problem) {
    if (!ok_) return;
    ok_ = false;
    *error_ = Str(source_, ": ", field.empty() ? "top level" : field, ": ", problem);
  }
  void Warn(const std::string& field, const std::string& problem) {
    Log::Warning(Str("sound recipe ", source_, ": ", field, ": ", problem));
  }

  // Any object may carry a "comment" key. Other unknown keys only warn, so a misspelt field leaves
  // its default in force.
  void CheckKeys(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool found = it.key() == "comment";
      for (const char* k : known) found = found || it.key() == k;
      if (!found) Warn(Field(path, it.key()), "unknown field, ignored");
    }
  }

  // A wrong type fails the recipe, while a value out of range is clamped with a warning. A missing
  // key returns def as it is; callers pass -1 to tell "not given" from a real 0.
  float Number(const json& obj, const std::string& path, const char* key, float def, float lo, float hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) {
      Fail(Field(path, key), "expected a number");
      return def;
    }
    const float v = it->get<float>();
    const float c = std::clamp(v, lo, hi);
    if (c != v) Warn(Field(path, key), Str(v, " is outside ", lo, "..", hi, "; using ", c));
    return c;
  }

  bool Bool(const json& obj, const std::string& path, const char* key, bool def) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_boolean()) Fail(Field(path, key), "expected true or false");
    return it->is_boolean() ? it->get<bool>() : def;
  }

  std::string String(const json& obj, const std::string& path, const char* key, const std::string& def) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_string()) Fail(Field(path, key), "expected a string");
    return it->is_string() ? it->get<std::string>() : def;
  }

  // Returns null both for a missing key and for a wrong type, but only the wrong type clears ok().
  // The pointer leads into the parsed document and lives no longer than it.
  const json* Object(const json& obj, const std::string& path, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_object()) {
      Fail(Field(path, key), "expected an object");
      return nullptr;
    }
    return &*it;
  }

  static std::string Field(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string source_;
  std::string* error_;
  bool ok_ = true;
};

// Leaves *out alone when the name is unknown.
bool ParseWave(const std::string& s, SynthWave* out) {
  static const std::pair<const char*, SynthWave> kWaves[] = {{"sine", SynthWave::Sine},
                                                             {"square", SynthWave::Square},
                                                             {"saw", SynthWave::Saw},
                                                             {"triangle", SynthWave::Triangle},
                                                             {"noise", SynthWave::Noise}};
  for (auto& [name, wave] : kWaves)
    if (s == name) {
      *out = wave;
      return true;
    }
  return false;
}

struct NoteEvent {
  double beat = 0.0;   // start, in beats from the sequence start
  double beats = 0.0;  // length in beats
  float velocity = 1.0f;
  std::vector<float> freqs;  // Hz; empty: rest; 0: the layer's own freq ('x')
};

// Note name to Hz: "A4" = 440, "C#5", "Eb3".
bool NoteFrequency(const std::string& s, float* hz) {
  // Semitones above the C of the same octave. A and B are 9 and 11 because octave numbers change
  // at C, not at A.
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (s[i] == '#') semi += 1, ++i;
  else if (s[i] == 'b') semi -= 1, ++i;
  // An accidental without an octave, such as "C#", is refused.
  if (i >= s.size()) return false;
  char* end = nullptr;
  const long octave = std::strtol(s.c_str() + i, &end, 10);
  if (*end != '\0' || octave < -1 || octave > 9) return false;
  // MIDI numbering: A4 is 12 * 5 + 9 = 69, which gives 440 Hz, and C5 is 72, about 523.25 Hz. A
  // flat may cross the octave: Cb4 becomes 59, the same as B3.
  const int midi = static_cast<int>(12 * (octave + 1) + semi);
  *hz = 440.0f * std::exp2((midi - 69) / 12.0f);
  return true;
}

// "C5/0.5 E5+G5/1 r/0.5 x/0.25:0.6" -> events. Returns false with the bad token in `error`.
bool ParseNotes(const std::string& text, float defaultBeats, std::vector<NoteEvent>* out, std::string* error) {
  out->clear();
  double beat = 0.0;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos >= text.size()) break;
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string token = text.substr(pos, end - pos);
    pos = end;

    NoteEvent ev;
    ev.beat = beat;
    ev.beats = defaultBeats;
    std::string body = token;
    // The velocity is cut off before the length is read, because it stands last: "x/0.25:0.6"
    // becomes "x/0.25", then "x". In the other order the length's strtod would stop at the colon
    // and the token would be refused.
    if (size_t colon = body.find(':'); colon != std::string::npos) {
      char* e = nullptr;
      ev.velocity = std::strtof(body.c_str() + colon + 1, &e);
      // Written as a negated range so that "nan", which strtof accepts, is refused too.
      if (*e != '\0' || !(ev.velocity >= 0.0f && ev.velocity <= 1.0f)) {
        *error = "bad velocity in '" + token + "' (expected :0..1)";
        return false;
      }
      body.resize(colon);
    }
    if (size_t slash = body.find('/'); slash != std::string::npos) {
      char* e = nullptr;
      ev.beats = std::strtod(body.c_str() + slash + 1, &e);
      if (*e != '\0' || !(ev.beats > 0.0 && ev.beats <= 64.0)) {
        *error = "bad length in '" + token + "' (expected /beats, more than 0)";
        return false;
      }
      body.resize(slash);
    }
    if (body != "r" && body != "-") {
      size_t start = 0;
      // The <= lets an empty name through to NoteFrequency, which refuses it. So "E5+" is an error
      // instead of being read as a single E5.
      while (start <= body.size()) {
        size_t plus = body.find('+', start);
        if (plus == std::string::npos) plus = body.size();
        const std::string name = body.substr(start, plus - start);
        // Stays 0 for "x", which RenderLayer replaces with the layer's own freq.
        float hz = 0.0f;
        if (name != "x" && !NoteFrequency(name, &hz)) {
          *error = "'" + name + "' in '" + token + "' is not a note (like C4, F#5, Bb3, x or r)";
          return false;
        }
        ev.freqs.push_back(hz);
        start = plus + 1;
      }
    }
    // Rests advance the beat as well; they are events with no frequencies.
    beat += ev.beats;
    out->push_back(std::move(ev));
  }
  if (out->empty()) {
    *error = "no notes";
    return false;
  }
  return true;
}

// The events are in time order, so the last one ends the pattern. "C5/0.5 E5+G5/1 r/0.5" starts at
// beats 0, 0.5 and 1.5 and is 2 beats long, the final rest included.
double TotalBeats(const std::vector<NoteEvent>& events) {
  return events.empty() ? 0.0 : events.back().beat + events.back().beats;
}

// An absent object leaves *out at its defaults. The depth limit comes from the caller: 48
// semitones for vibrato, 1 (the full volume) for tremolo. Noise is refused because LfoValue has no
// case for it and would play a sine.
void ParseLfo(Reader& r, const json& layer, const std::string& path, const char* key, float maxDepth,
              SynthLfo* out) {
  const json* o = r.Object(layer, path, key);
  if (!o) return;
  const std::string p = Reader::Field(path, key);
  r.CheckKeys(*o, p, {"rate", "depth", "shape"});
  out->rate = r.Number(*o, p, "rate", 0.0f, 0.0f, 100.0f);
  out->depth = r.Number(*o, p, "depth", 0.0f, 0.0f, maxDepth);
  const std::string shape = r.String(*o, p, "shape", "sine");
  if (!ParseWave(shape, &out->shape) || out->shape == SynthWave::Noise)
    r.Fail(Reader::Field(p, "shape"), "'" + shape + "' is not one of sine, square, saw, triangle");
}

// Fills one layer field by field. Most errors do not stop it, so *out is fit for use only while
// r.ok() holds. For a music track, Parse sets tempo and fillLoop beforehand and reads "bars"
// afterwards.
void ParseLayer(Reader& r, const json& j, const std::string& path, bool musicTrack, SynthLayer* out) {
  if (!j.is_object()) {
    r.Fail(path, "expected an object");
    return;
  }
  r.CheckKeys(j, path, {"wave", "freq", "freqEnd", "bend", "sweep", "sweepTime", "duty", "start", "duration",
                        "gain", "env", "vibrato", "tremolo", "lowpass", "lowpassEnd", "highpass", "highpassEnd",
                        "poles", "drive", "repeat", "notes", "tempo", "step", "gate", "transpose", "bars"});
  SynthLayer& L = *out;
  if (!musicTrack && j.contains("bars")) r.Fail(Reader::Field(path, "bars"), "only a music track plays in bars");
  if (!j.contains("wave")) r.Fail(Reader::Field(path, "wave"), "missing (sine, square, saw, triangle or noise)");
  const std::string wave = r.String(j, path, "wave", "sine");
  if (!ParseWave(wave, &L.wave))
    r.Fail(Reader::Field(path, "wave"), "'" + wave + "' is not one of sine, square, saw, triangle, noise");
  // For noise, 0 means a fresh random value at each sample; a higher freq holds each value for
  // longer than one sample.
  L.freq = r.Number(j, path, "freq", L.wave == SynthWave::Noise ? 0.0f : 440.0f, 0.0f, 20000.0f);
  // -1 stands for "not given", because a sweep down to 0 Hz is a valid request. EndPitch tests for
  // >= 0.
  L.freqEnd = r.Number(j, path, "freqEnd", -1.0f, -1.0f, 20000.0f);
  L.bend = r.Number(j, path, "bend", 0.0f, -96.0f, 96.0f);
  const std::string sweep = r.String(j, path, "sweep", "exp");
  if (sweep == "exp") L.sweep = SynthSweep::Exponential;
  else if (sweep == "linear") L.sweep = SynthSweep::Linear;
  else r.Fail(Reader::Field(path, "sweep"), "'" + sweep + "' is not exp or linear");
  L.sweepTime = r.Number(j, path, "sweepTime", -1.0f, -1.0f, 60.0f);
  L.duty = r.Number(j, path, "duty", 0.5f, 0.05f, 0.95f);
  L.start = r.Number(j, path, "start", 0.0f, 0.0f, 60.0f);
  L.duration = r.Number(j, path, "duration", -1.0f, -1.0f, 60.0f);
  L.gain = r.Number(j, path, "gain", 1.0f, 0.0f, 4.0f);
  if (const json* env = r.Object(j, path, "env")) {
    const std::string p = Reader::Field(path, "env");
    r.CheckKeys(*env, p, {"attack", "decay", "sustain", "release"});
    L.env.attack = r.Number(*env, p, "attack", L.env.attack, 0.0005f, 30.0f);
    L.env.decay = r.Number(*env, p, "decay", L.env.decay, 0.0f, 30.0f);
    L.env.sustain = r.Number(*env, p, "sustain", L.env.sustain, 0.0f, 1.0f);
    // The lower limit must stay above 0, since Envelope divides by the release.
    L.env.release = r.Number(*env, p, "release", L.env.release, 0.001f, 30.0f);
  }
  ParseLfo(r, j, path, "vibrato", 48.0f, &L.vibrato);
  ParseLfo(r, j, path, "tremolo", 1.0f, &L.tremolo);
  L.lowpass = r.Number(j, path, "lowpass", 0.0f, 0.0f, 20000.0f);
  L.lowpassEnd = r.Number(j, path, "lowpassEnd", -1.0f, -1.0f, 20000.0f);
  L.highpass = r.Number(j, path, "highpass", 0.0f, 0.0f, 20000.0f);
  L.highpassEnd = r.Number(j, path, "highpassEnd", -1.0f, -1.0f, 20000.0f);
  // The upper limit matches the four filter states in RenderInto; raise both together. Fractions
  // are cut, so 2.9 gives 2 poles.
  L.poles = static_cast<int>(r.Number(j, path, "poles", 1.0f, 1.0f, 4.0f));
  L.drive = r.Number(j, path, "drive", 0.0f, 0.0f, 1.0f);
  if (const json* rep = r.Object(j, path, "repeat")) {
    const std::string p = Reader::Field(path, "repeat");
    r.CheckKeys(*rep, p, {"count", "interval", "pitchRatio", "gainRatio"});
    L.repeat.count = static_cast<int>(r.Number(*rep, p, "count", 1.0f, 1.0f, 256.0f));
    L.repeat.interval = r.Number(*rep, p, "interval", 0.0f, 0.0f, 60.0f);
    L.repeat.pitchRatio = r.Number(*rep, p, "pitchRatio", 1.0f, 0.01f, 100.0f);
    L.repeat.gainRatio = r.Number(*rep, p, "gainRatio", 1.0f, 0.0f, 4.0f);
  }
  L.notes = r.String(j, path, "notes", "");
  if (musicTrack && j.contains("tempo")) r.Warn(Reader::Field(path, "tempo"), "a music track follows the music's tempo; ignored");
  if (!musicTrack) L.tempo = r.Number(j, path, "tempo", L.tempo, 10.0f, 600.0f);
  L.step = r.Number(j, path, "step", L.step, 0.01f, 64.0f);
  L.gate = r.Number(j, path, "gate", L.gate, 0.01f, 1.0f);
  L.transpose = r.Number(j, path, "transpose", 0.0f, -48.0f, 48.0f);
  if (musicTrack && L.notes.empty()) r.Fail(Reader::Field(path, "notes"), "a music track needs notes");
  // Parsed here only to report a bad token. SequenceSeconds and RenderLayer parse the text again
  // and ignore errors, relying on this check.
  if (!L.notes.empty() && r.ok()) {
    std::vector<NoteEvent> events;
    std::string problem;
    if (!ParseNotes(L.notes, L.step, &events, &problem)) r.Fail(Reader::Field(path, "notes"), problem);
  }
}

// Gives the noise seed of a recipe without one. It must return the same value on every run, which
// std::hash does not promise, so that the same recipe renders the same noise.
uint32_t HashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// ---- voices ------------------------------------------------------------------------------

struct Rng {
  // Must not be 0: the shifts and xors would keep it at 0 for good. The Voice constructor turns a
  // zero seed into 1.
  uint32_t state;
  float Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Accepts any phase and wraps it into one cycle. The triangle is shifted by a quarter cycle so it
// starts at 0 and rises, as the sine does; it reaches 1 at phase 0.25.
float LfoValue(SynthWave shape, double phase) {  // -1..1
  phase -= std::floor(phase);
  switch (shape) {
    case SynthWave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case SynthWave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case SynthWave::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5));
    default: return static_cast<float>(std::sin(kTwoPi * phase));
  }
}

// Band-limited step correction (polyBLEP) for the saw and square edges.
float Blep(double t, double dt) {
  // t is the phase since the edge and dt the phase step per sample, so only the sample on each
  // side of an edge is bent. For the saw at phase 0 this returns -1, which turns the raw -1 into
  // 0, the middle of the jump. With dt 0 neither branch is taken and nothing is divided.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

// Where the output of the voices goes: a line (one-shots) or a ring (loops).
struct Mix {
  std::vector<float> buf;
  bool ring = false;
};

// Walks the mix from a voice's first sample on, wrapping on a ring.
class MixCursor {
 public:
  // The second modulo is for a negative start, since % keeps the sign in C++: with 100 samples, -3
  // becomes 97. It needs a buffer that is not empty, which Render ensures.
  MixCursor(Mix& mix, long first) : mix_(mix), n_(static_cast<long>(mix.buf.size())), at_(first) {
    if (mix_.ring) at_ = ((at_ % n_) + n_) % n_;
  }
  void Add(float v) {
    // On a line, samples outside the buffer are dropped but the position still moves on, so a
    // voice may start early or ring past the end.
    if (at_ >= 0 && at_ < n_) mix_.buf[static_cast<size_t>(at_)] += v;
    if (++at_ == n_ && mix_.ring) at_ = 0;
  }

 private:
  Mix& mix_;
  long n_;
  long at_;
};

struct VoiceSpec {
  double start = 0.0;  // seconds into the clip
  double hold = 0.0;   // seconds before the release
  // Pitch at the start and at the end of the sweep.
  float f0 = 440.0f, f1 = 440.0f;  // Hz
  float gain = 1.0f;
  bool seam = false;        // continuous layer of a loop: cross-faded over the seam
  double loopSeconds = 0.0;
  uint32_t seed = 1;
};

// Renders one voice from start to end. The constructor works out what stays fixed, and RenderInto
// adds the samples to the mix, so many voices can share one buffer.
class Voice {
 public:
  Voice(const SynthLayer& layer, const VoiceSpec& voice, int sampleRate)
      : L_(layer), v_(voice), sr_(sampleRate), rng_{voice.seed ? voice.seed : 1u} {
    // Without a sweepTime of its own, the sweep takes the whole loop for a seam voice and the time
    // up to the release for others.
    sweepSeconds_ = L_.sweepTime > 0.0f ? L_.sweepTime : (v_.seam ? v_.loopSeconds : v_.hold);
    vibratoRate_ = L_.vibrato.rate;
    tremoloRate_ = L_.tremolo.rate;
    if (v_.seam) {
      // A seamless loop needs every periodic part to come back to where it started.
      vibratoRate_ = WholeCycles(vibratoRate_);
      tremoloRate_ = WholeCycles(tremoloRate_);
      // Must come after the sweep time and the vibrato rate are set, as PhaseLock counts cycles
      // with both, and while phaseScale_ is still 1.
      if (L_.wave != SynthWave::Noise) phaseScale_ = PhaseLock();
    }
    // The level the release starts from. A note let go during its attack fades from where it got
    // to: attack 0.1 s and hold 0.05 s give 0.5, so there is no jump.
    releaseFrom_ = AttackDecay(v_.hold);
    // Drive 0..1 maps to a tanh factor of 1..10. The norm brings an input of 1 back to 1, so more
    // drive bends the wave without raising its full level.
    driveK_ = 1.0f + 9.0f * L_.drive;
    driveNorm_ = 1.0f / std::tanh(driveK_);
  }

  void RenderInto(Mix& mix) {
    // A seam voice runs one crossfade past the loop's end; the ring lays that tail over the
    // fade-in at the start.
    const double seconds = v_.seam ? v_.loopSeconds + SoundSynth::kLoopCrossfadeSeconds : v_.hold + L_.env.release;
    const long count = static_cast<long>(std::ceil(seconds * sr_));
    MixCursor out(mix, std::lround(v_.start * sr_));
    const double secondsPerSample = 1.0 / sr_;
    // holdAcc starts at 1 so that the first sample of held noise draws a value at once.
    double phase = 0.0, holdAcc = 1.0;
    float held = 0.0f;
    float lp[4] = {0, 0, 0, 0}, hp[4] = {0, 0, 0, 0};
    float lpA = 0.0f, hpA = 0.0f;
    double dt = 0.0;
    float tremolo = 1.0f;
    for (long n = 0; n < count; ++n) {
      const double t = static_cast<double>(n) * secondsPerSample;
      if (n % kControlBlock == 0) {  // pitch, cutoffs and tremolo move slowly: control rate
        const double u = SweepPos(t);
        dt = Increment(t, u);
        lpA = Coefficient(Cutoff(L_.lowpass, L_.lowpassEnd, u));
        hpA = Coefficient(Cutoff(L_.highpass, L_.highpassEnd, u));
        tremolo = 1.0f;
        // Tremolo only lowers the level: depth 0.5 moves it between 1 and 0.5.
        if (L_.tremolo.depth > 0.0f && tremoloRate_ > 0.0)
          tremolo -= L_.tremolo.depth * (0.5f + 0.5f * LfoValue(L_.tremolo.shape, tremoloRate_ * t));
      }
      float x;
      if (L_.wave == SynthWave::Noise) {
        if (dt <= 0.0) {
          x = rng_.Next();
        } else {
          // Draws a new value once per noise cycle: at freq 1000 and 22050 Hz, about every 22
          // samples.
          holdAcc += dt;
          if (holdAcc >= 1.0) holdAcc -= std::floor(holdAcc), held = rng_.Next();
          x = held;
        }
      } else {
        // The step is capped at half a cycle so that the corrected zones before and after an edge
        // do not overlap. The phase itself still advances by the full dt.
        x = Oscillator(phase, std::min(0.5, dt));
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
      }
      // The test is needed, not just a shortcut: cutoff 0 means "off", but its coefficient of 0
      // would hold the filter at silence. Each pole filters the output of the one before.
      if (L_.lowpass > 0.0f)
        for (int p = 0; p < L_.poles; ++p) x = lp[p] += lpA * (x - lp[p]);
      if (L_.highpass > 0.0f)
        for (int p = 0; p < L_.poles; ++p) {
          // Tracks the low part of the signal, then takes it away, which leaves the highs.
          hp[p] += hpA * (x - hp[p]);
          x -= hp[p];
        }
      if (L_.drive > 0.0f) x = std::tanh(driveK_ * x) * driveNorm_;
      // The level is applied after the saturation, so a fading note keeps its timbre instead of
      // losing its drive as it gets quieter.
      const float amp = (v_.seam ? SeamLevel(t) : Envelope(t)) * tremolo;
      out.Add(x * amp * v_.gain);
    }
  }

 private:
  double WholeCycles(double rate) const {
    if (rate <= 0.0) return rate;
    // Example: 1.3 Hz over a 2 s loop is 2.6 cycles, rounded to 3, so the rate becomes 1.5 Hz. At
    // least one cycle is kept, so a slow LFO does not stop.
    return std::max(1.0, std::round(rate * v_.loopSeconds)) / v_.loopSeconds;
  }

  // Scales the pitch so the oscillator makes a whole number of cycles per loop (a change
  // far below what an ear notices at audible pitches).
  double PhaseLock() const {
    // Adds up the same phase steps RenderInto will take, sweep and vibrato included, then returns
    // the factor to the nearest whole count: 440.3 cycles give 440 / 440.3.
    const long n = std::lround(v_.loopSeconds * sr_);
    double cycles = 0.0, dt = 0.0;
    for (long i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / sr_;
      if (i % kControlBlock == 0) dt = Increment(t, SweepPos(t));
      cycles += dt;
    }
    // With half a cycle or less, rounding could give 0 and stop the oscillator, so the pitch is
    // left as it is.
    return cycles > 0.5 ? std::round(cycles) / cycles : 1.0;
  }

  // Phase step per sample (cycles), the pitch lock included.
  double Increment(double t, double u) const { return Frequency(t, u) * phaseScale_ / sr_; }

  // Runs from 0 to 1 and stays at 1 after the sweep, so pitch and cutoffs hold their end values. A
  // sweep of no length is at its end from the start.
  double SweepPos(double t) const { return sweepSeconds_ > 0.0 ? std::min(1.0, t / sweepSeconds_) : 1.0; }

  double Frequency(double t, double u) const {
    double f;
    // The exponential sweep covers equal intervals in equal times: halfway from 200 to 800 Hz it
    // is at 400, where the linear one is at 500. It needs both ends above 0, so a sweep to or from
    // 0 Hz takes the linear path.
    if (L_.sweep == SynthSweep::Exponential && v_.f0 > 0.0f && v_.f1 > 0.0f)
      f = v_.f0 * std::exp(u * std::log(static_cast<double>(v_.f1) / v_.f0));
    else
      f = v_.f0 + (v_.f1 - v_.f0) * u;
    // Depth is in semitones to each side; 12 swings an octave up and an octave down.
    if (L_.vibrato.depth > 0.0f && vibratoRate_ > 0.0)
      f *= std::exp2(L_.vibrato.depth / 12.0 * LfoValue(L_.vibrato.shape, vibratoRate_ * t));
    return std::max(0.0, f);
  }

  float Oscillator(double phase, double dt) const {
    switch (L_.wave) {
      case SynthWave::Square: {
        // Centred, so narrow pulses carry no DC offset.
        double fall = phase - L_.duty;
        if (fall < 0.0) fall += 1.0;
        // The rising edge sits at phase 0 and the falling one at the duty point, so their
        // corrections have opposite signs.
        const float s = (phase < L_.duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(fall, dt);
        // Takes off the wave's mean, 2 * duty - 1. At duty 0.25 the levels become 1.5 and -0.5,
        // which average to 0 over a cycle but peak above 1.
        return s - (2.0f * L_.duty - 1.0f);
      }
      case SynthWave::Saw: return static_cast<float>(2.0 * phase - 1.0) - Blep(phase, dt);
      case SynthWave::Triangle: {
        // Starts the wave at 0 like the sine. It has no jumps, so it gets no Blep.
        double p = phase + 0.25;
        if (p >= 1.0) p -= 1.0;
        return static_cast<float>(1.0 - 4.0 * std::fabs(p - 0.5));
      }
      default: return std::sin(static_cast<float>(kTwoPi * phase));
    }
  }

  // A start of 0 means no filter, and an end of 0 or less keeps the cutoff fixed. Otherwise it
  // moves by equal ratios: halfway from 200 to 3200 Hz it is at 800.
  double Cutoff(float from, float to, double u) const {
    if (from <= 0.0f) return 0.0;
    if (to <= 0.0f) return from;
    return from * std::exp(u * std::log(static_cast<double>(to) / from));
  }

  float Coefficient(double hz) const {
    // Holds the cutoff below half the sample rate: at 22050 Hz, a cutoff of 20000 is treated as
    // 9922.5.
    hz = std::min(hz, 0.45 * sr_);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / sr_));
  }

  // The attack is a straight line, and the decay a squared curve that falls fast and then settles.
  // With sustain 0.5, halfway through the decay the level is 0.5 + 0.5 * 0.25 = 0.625.
  float AttackDecay(double t) const {
    const SynthEnvelope& e = L_.env;
    if (t < e.attack) return static_cast<float>(t / e.attack);
    if (t < e.attack + e.decay) {
      const double x = 1.0 - (t - e.attack) / e.decay;
      return static_cast<float>(e.sustain + (1.0 - e.sustain) * x * x);
    }
    return e.sustain;
  }

  float Envelope(double t) const {
    if (t < v_.hold) return AttackDecay(t);
    // The squared release is down to a quarter of its starting level at the halfway point.
    const double x = 1.0 - (t - v_.hold) / L_.env.release;
    return x <= 0.0 ? 0.0f : static_cast<float>(releaseFrom_ * x * x);
  }

  // Fades in over the first crossfade and out over the one past the loop end; the ring adds
  // the two, so the seam is a crossfade (equal power for noise, equal gain for locked tones).
  float SeamLevel(double t) const {
    const double X = SoundSynth::kLoopCrossfadeSeconds;
    double x = 1.0;
    bool fadingOut = false;
    if (t < X) x = t / X;
    else if (t > v_.loopSeconds) x = 1.0 - (t - v_.loopSeconds) / X, fadingOut = true;
    x = std::clamp(x, 0.0, 1.0);
    // The two ends of a noise loop are unrelated, so their powers add, and sine and cosine keep
    // the sum of squares at 1. Locked tones meet in phase, so their amplitudes add, and straight
    // fades sum to 1.
    if (L_.wave == SynthWave::Noise)
      return static_cast<float>(fadingOut ? std::cos((1.0 - x) * std::numbers::pi / 2) : std::sin(x * std::numbers::pi / 2));
    return static_cast<float>(x);
  }

  // A reference, so the layer must outlive the voice.
  const SynthLayer& L_;
  VoiceSpec v_;
  int sr_;
  Rng rng_;
  double sweepSeconds_ = 0.0;
  double vibratoRate_ = 0.0, tremoloRate_ = 0.0;
  double phaseScale_ = 1.0;
  float releaseFrom_ = 1.0f;
  float driveK_ = 1.0f, driveNorm_ = 1.0f;
};

// ---- layers ------------------------------------------------------------------------------

float EndPitch(const SynthLayer& L, float f0) {
  // Keeps the layer's sweep as a ratio, so each note bends by the same interval: with freq 440 and
  // freqEnd 220, a note at 880 ends at 440. When freq is 0 there is no ratio, and freqEnd is taken
  // as it is. Without freqEnd, bend applies; 12 semitones double the pitch.
  if (L.freqEnd >= 0.0f && L.freq > 0.0f) return f0 * L.freqEnd / L.freq;
  if (L.freqEnd >= 0.0f) return L.freqEnd;
  return f0 * std::exp2(L.bend / 12.0f);
}

// Example: a pattern of 2 beats at tempo 120 lasts 1 second.
double SequenceSeconds(const SynthLayer& L) {
  std::vector<NoteEvent> events;
  std::string ignored;
  ParseNotes(L.notes, L.step, &events, &ignored);
  return TotalBeats(events) * 60.0 / L.tempo;
}

// Seconds from the layer's start to the end of its last sound; -1 when it runs to the clip end.
double LayerSeconds(const SynthLayer& L) {
  // Repeats have one gap fewer than their count: 3 at 0.2 s span 0.4 s. L.start is not included;
  // Length adds it.
  const double span = L.repeat.interval * (L.repeat.count - 1);
  if (!L.notes.empty()) return L.fillLoop ? -1.0 : span + SequenceSeconds(L) + L.env.release;
  if (L.duration < 0.0f) return -1.0;
  return span + L.duration + L.env.release;
}

// Turns a layer into voices and mixes them in: one per repeat without notes, or one per sounding
// pitch of the note list. It expects a recipe that passed Parse, as it ignores note errors.
void RenderLayer(const SoundRecipe& recipe, const SynthLayer& L, size_t layerIndex, double clipSeconds, Mix& mix) {
  const int sr = recipe.sampleRate;
  const uint32_t seed = recipe.seed ? recipe.seed : HashName(recipe.name);
  // Each layer gets a seed chain of its own, and each voice takes the next value from it. Adding a
  // note changes the noise of later voices in that layer, but not in other layers.
  uint32_t voiceSeed = seed ^ static_cast<uint32_t>((layerIndex + 1) * 0x9E3779B9u);
  auto nextSeed = [&voiceSeed] { return voiceSeed = voiceSeed * 1664525u + 1013904223u; };

  for (int rep = 0; rep < L.repeat.count; ++rep) {
    const double offset = L.start + rep * L.repeat.interval;
    // The first repeat is unchanged because the power is 0; a pitchRatio of 2 then gives factors
    // of 1, 2, 4 and so on.
    const float pitchMul = std::pow(L.repeat.pitchRatio, static_cast<float>(rep));
    const float gainMul = L.gain * std::pow(L.repeat.gainRatio, static_cast<float>(rep));
    const float transpose = std::exp2(L.transpose / 12.0f);

    if (L.notes.empty()) {
      VoiceSpec v;
      v.start = offset;
      v.f0 = L.freq * pitchMul * transpose;
      v.f1 = EndPitch(L, v.f0);
      v.gain = gainMul;
      v.seed = nextSeed();
      // Picks how long the voice lasts: a given duration wins, then a layer of a loop runs all the
      // way round, and a one-shot fills the rest of the clip.
      if (L.duration >= 0.0f) {
        v.hold = L.duration;
      } else if (recipe.loop) {
        v.seam = true;
        v.loopSeconds = clipSeconds;
      } else {
        // Ends the hold early enough for the release to fit: a 2 s clip, a start at 0.5 and a
        // release of 0.3 give a hold of 1.2 s.
        v.hold = std::max(0.0, clipSeconds - offset - L.env.release);
      }
      Voice(L, v, sr).RenderInto(mix);
      continue;
    }

    std::vector<NoteEvent> events;
    std::string ignored;
    ParseNotes(L.notes, L.step, &events, &ignored);
    const double patternBeats = TotalBeats(events);
    const double secondsPerBeat = 60.0 / L.tempo;
    // fillEnd counts from the clip's start, so the offset is taken off. Bars 3 to 4 at tempo 120
    // with 4 beats a bar start at 4 s and end at 8 s, which leaves 4 s, or 8 beats, to fill.
    const double fillSeconds = L.fillEnd > 0.0f ? std::min<double>(L.fillEnd, clipSeconds) - offset : clipSeconds;
    const double endBeat = L.fillLoop ? fillSeconds / secondsPerBeat : patternBeats;
    // Repeats the pattern until endBeat. The small margin keeps rounding from starting one more at
    // the very end. A pattern of zero beats would never move on, but ParseNotes refuses an empty
    // list.
    for (double base = 0.0; base < endBeat - 1e-9; base += patternBeats) {
      for (const NoteEvent& ev : events) {
        // Cuts the last repeat where the time is up: a 3-beat pattern over 8 beats starts at 0, 3
        // and 6, and the third plays only its first 2 beats. Notes already begun ring on and wrap
        // round the loop.
        if (base + ev.beat >= endBeat - 1e-9) break;
        for (float hz : ev.freqs) {
          VoiceSpec v;
          // Notes start on whole samples so a loop's bars line up exactly.
          v.start = offset + std::round((base + ev.beat) * secondsPerBeat * sr) / sr;
          // The gate shortens the hold only; the release follows after it and may overlap the next
          // note.
          v.hold = ev.beats * secondsPerBeat * L.gate;
          v.f0 = (hz > 0.0f ? hz : L.freq) * pitchMul * transpose;
          v.f1 = EndPitch(L, v.f0);
          v.gain = gainMul * ev.velocity;
          v.seed = nextSeed();
          Voice(L, v, sr).RenderInto(mix);
        }
      }
    }
  }
}

}  // namespace

// ---- public ------------------------------------------------------------------------------

bool SoundSynth::Parse(const std::string& jsonText, const std::string& sourceName, SoundRecipe* outRecipe,
                       std::string* outError) {
  json doc;
  try {
    doc = json::parse(jsonText);
  } catch (const json::parse_error& e) {
    *outError = Str(sourceName, ": not valid JSON (", e.what(), ")");
    return false;
  }
  Reader r(sourceName, outError);
  if (!doc.is_object()) {
    r.Fail("", "expected an object");
    return false;
  }
  r.CheckKeys(doc, "", {"name", "category", "volume", "loop", "length", "sampleRate", "normalize", "gain", "seed",
                        "layers", "music"});
  // Built in a local and moved out at the end, so a failed parse leaves *outRecipe untouched.
  SoundRecipe recipe;
  recipe.source = sourceName;
  recipe.name = r.String(doc, "", "name", "");
  recipe.category = r.String(doc, "", "category", recipe.category);
  recipe.volume = r.Number(doc, "", "volume", 1.0f, 0.0f, 1.0f);
  recipe.loop = r.Bool(doc, "", "loop", false);
  recipe.length = r.Number(doc, "", "length", -1.0f, -1.0f, 60.0f);
  recipe.sampleRate = static_cast<int>(r.Number(doc, "", "sampleRate", 22050.0f, 8000.0f, 48000.0f));
  recipe.normalize = r.Number(doc, "", "normalize", 0.8f, 0.0f, 1.0f);
  recipe.gain = r.Number(doc, "", "gain", 1.0f, 0.0f, 16.0f);
  // The upper limit lies below 2^32, so the cast to uint32_t stays in range. 0 means the seed
  // comes from the name.
  recipe.seed = static_cast<uint32_t>(r.Number(doc, "", "seed", 0.0f, 0.0f, 4.0e9f));

  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array()) r.Fail("layers", "expected a list of layers");
    else
      for (size_t i = 0; i < it->size() && r.ok(); ++i) {
        SynthLayer layer;
        ParseLayer(r, (*it)[i], Str("layers[", i, "]"), false, &layer);
        recipe.layers.push_back(std::move(layer));
      }
  }
  // Tracks are added to the same list as plain layers, so a recipe may have both. Music then
  // overrides the recipe's own loop and length.
  if (const json* music = r.Object(doc, "", "music")) {
    r.CheckKeys(*music, "music", {"tempo", "beatsPerBar", "bars", "tracks"});
    const float tempo = r.Number(*music, "music", "tempo", 120.0f, 20.0f, 400.0f);
    const float beatsPerBar = r.Number(*music, "music", "beatsPerBar", 4.0f, 1.0f, 16.0f);
    if (!music->contains("bars")) r.Fail("music.bars", "missing (the loop's length in bars)");
    const float bars = r.Number(*music, "music", "bars", 4.0f, 1.0f, 64.0f);
    recipe.loop = true;
    // Example: 8 bars of 4 beats at tempo 120 last 16 s.
    recipe.length = bars * beatsPerBar * 60.0f / tempo;
    auto tracks = music->find("tracks");
    if (tracks == music->end() || !tracks->is_array() || tracks->empty())
      r.Fail("music.tracks", "expected a list of tracks");
    else
      for (size_t i = 0; i < tracks->size() && r.ok(); ++i) {
        SynthLayer layer;
        // Set before ParseLayer, which leaves the tempo of a music track alone.
        layer.tempo = tempo;
        layer.fillLoop = true;
        const std::string path = Str("music.tracks[", i, "]");
        ParseLayer(r, (*tracks)[i], path, true, &layer);
        if (auto section = (*tracks)[i].find("bars"); r.ok() && section != (*tracks)[i].end()) {
          // A section: the note list repeats from the first bar to the end of the last.
          const bool pair = section->is_array() && section->size() == 2 && (*section)[0].is_number() &&
                            (*section)[1].is_number();
          const float first = pair ? (*section)[0].get<float>() : 0.0f, last = pair ? (*section)[1].get<float>() : 0.0f;
          // Bars count from 1 and include the last, so [3, 3] is one bar. Here first - 1 bars come
          // before the section.
          if (!pair || first < 1.0f || last < first || last > bars) {
            r.Fail(Reader::Field(path, "bars"), Str("expected [first, last] within 1..", bars));
          } else {
            const float barSeconds = beatsPerBar * 60.0f / tempo;
            layer.start = (first - 1.0f) * barSeconds;
            layer.fillEnd = last * barSeconds;
          }
        }
        recipe.layers.push_back(std::move(layer));
      }
  }
  if (r.ok() && recipe.layers.empty()) r.Fail("layers", "no layers (or music tracks) to play");
  if (r.ok() && recipe.loop && recipe.length <= 0.0f) r.Fail("length", "a loop needs a length (or music)");
  // Without a length, the clip ends with its last layer, so each layer needs an end of its own.
  if (r.ok() && recipe.length <= 0.0f)
    for (size_t i = 0; i < recipe.layers.size(); ++i)
      if (LayerSeconds(recipe.layers[i]) < 0.0) {
        r.Fail(Str("layers[", i, "].duration"), "needed when the recipe gives no length");
        break;
      }
  if (!r.ok()) return false;
  *outRecipe = std::move(recipe);
  return true;
}

float SoundSynth::Length(const SoundRecipe& recipe) {
  if (recipe.length > 0.0f) return recipe.length;
  double end = 0.0;
  // Takes the latest end of any layer: start 0.5, duration 1 and release 0.2 give 1.7 s. A layer
  // with no end of its own counts as 0 here.
  for (const SynthLayer& L : recipe.layers) end = std::max(end, L.start + std::max(0.0, LayerSeconds(L)));
  return static_cast<float>(end);
}

std::shared_ptr<AudioClip> SoundSynth::Render(const SoundRecipe& recipe) {
  const int sr = recipe.sampleRate;
  const double seconds = Length(recipe);
  Mix mix;
  mix.ring = recipe.loop;
  // At least one sample, because the ring's modulo would otherwise divide by zero.
  mix.buf.assign(std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * sr))), 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); ++i) RenderLayer(recipe, recipe.layers[i], i, seconds, mix);

  std::vector<float>& s = mix.buf;
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  // Normalizing replaces gain: a peak of 2 with normalize 0.8 scales by 0.4. A silent mix has no
  // peak to divide by and gets 0. Setting normalize to 0 hands control to gain.
  const float scale = recipe.normalize > 0.0f ? (peak > 0.0f ? recipe.normalize / peak : 0.0f) : recipe.gain;
  bool clipped = false;
  for (float& x : s) {
    x *= scale;
    if (std::fabs(x) > 1.0f) x = std::clamp(x, -1.0f, 1.0f), clipped = true;
  }
  if (clipped) Log::Warning(Str("sound recipe ", recipe.source, ": the mix clips; lower gain or set normalize"));
  // Brings one-shots down to exactly 0 at the last sample, so a cut tail does not click. On a loop
  // the same fade would be heard as a dip at each pass.
  if (!recipe.loop) {
    const size_t fade = std::min(s.size(), static_cast<size_t>(kEndFadeSeconds * sr));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  return AudioClip::Create(recipe.name, std::move(s), sr);
}

// Falls back to a short silent clip under fallbackName when the recipe is broken, after logging
// the error.
std::shared_ptr<AudioClip> SoundSynth::RenderText(const std::string& jsonText, const std::string& sourceName,
                                                  const std::string& fallbackName) {
  SoundRecipe recipe;
  std::string error;
  if (!Parse(jsonText, sourceName, &recipe, &error)) {
    Log::Error("sound recipe " + error + "; using a short silence");
    return AudioClip::Silent(fallbackName, kFallbackSeconds);
  }
  // Set before Render, which names the clip by it and may seed the noise from it.
  if (recipe.name.empty()) recipe.name = fallbackName;
  return Render(recipe);
}

}  // namespace engine
