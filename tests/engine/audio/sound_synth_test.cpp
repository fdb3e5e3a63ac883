// The synthesizer and the shipped sound library: every recipe renders cleanly, tones come out
// at the pitch and length written, loops are seamless, broken recipes fail loudly and safely.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/sound_library.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every message logged while it lives; stderr muted when the test expects complaints.
class LogCapture {
 public:
  // The listener lambda holds `this`, so the capture has to stay at one address from here until
  // the destructor runs. The tests keep it as a plain local.
  explicit LogCapture(bool mute) : mute_(mute) {
    token_ = Log::AddListener([this](LogLevel level, const std::string& m) { lines.push_back({level, m}); });
    if (mute_) Log::SetStderrMuted(true);
  }
  // The listener goes first, because a later message would otherwise be pushed into a `lines`
  // vector that no longer exists. Stderr is unmuted only if this capture muted it. The mute is
  // process-wide, so leaving it on would hide the output of later tests.
  ~LogCapture() {
    Log::RemoveListener(token_);
    if (mute_) Log::SetStderrMuted(false);
  }
  // Counts by exact level, so warnings never add to the error count.
  int Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.first == level; }));
  }
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  int token_;
  bool mute_;
};

// Frequency from rising zero crossings over [from, to) seconds.
double PitchHz(const AudioClip& clip, double from, double to) {
  const auto& s = clip.samples();
  // The result moves in steps of 1 / (to - from): a 0.4 s window resolves 2.5 Hz and a 0.2 s
  // window 5 Hz. Callers need a window free of silence and glides, or the count averages over
  // them.
  const size_t a = static_cast<size_t>(from * clip.sampleRate()), b = static_cast<size_t>(to * clip.sampleRate());
  int crossings = 0;
  // Starts at a + 1 because each test looks back one sample. A window past the end of the clip is
  // cut short, yet the division still uses the full window, so a clip that is too short reads as a
  // low pitch.
  for (size_t i = a + 1; i < b && i < s.size(); ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
  return crossings / (to - from);
}

// Roughness (RMS of sample-to-sample steps) of a 64-sample window centred on `centre`, circular.
double Roughness(const std::vector<float>& s, long centre) {
  const long n = static_cast<long>(s.size()), w = 32;
  double q = 0.0;
  for (long i = centre - w; i < centre + w; ++i) {
    // C++ `%` keeps the sign of a negative left side, hence the second `+ n) % n`. For centre 0
    // the loop starts at i = -32, which becomes n - 32, and i = -1 measures s[0] - s[n - 1], the
    // step across the loop seam itself.
    const double d = s[static_cast<size_t>(((i + 1) % n + n) % n)] - s[static_cast<size_t>((i % n + n) % n)];
    q += d * d;
  }
  return std::sqrt(q / (2 * w));
}

// A parse failure is reported with the parser's own message but does not stop the test: EXPECT is
// used because ASSERT cannot return from a function with a result.
std::shared_ptr<AudioClip> RenderOk(const std::string& json) {
  SoundRecipe recipe;
  std::string error;
  EXPECT_TRUE(SoundSynth::Parse(json, "test.json", &recipe, &error)) << error;
  recipe.name = "test";
  return SoundSynth::Render(recipe);
}

TEST(SoundLibraryTest, EveryShippedRecipeRendersCleanlyWithinLevelBounds) {
  // Stderr stays audible here, since any complaint about a shipped recipe is a failure whose text
  // is worth seeing.
  LogCapture log(false);
  const int count = SoundLibrary::LoadAll(Platform::AssetsFolder() + "sounds");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // unknown fields and clamped values warn
  // Guards against a wrong assets path: with no recipes the loop below would check nothing and
  // pass.
  ASSERT_GT(count, 0);

  for (const std::string& name : SoundLibrary::Names()) {
    SCOPED_TRACE(name);
    const SoundInfo* info = SoundLibrary::Find(name);
    const auto& s = info->clip->samples();
    EXPECT_FALSE(info->fallback);
    // The name comes from the library and the path from the record, so this also catches a record
    // filed under another sound's name.
    EXPECT_EQ(fs::path(info->file).stem().string(), name);  // file names are the sound names
    EXPECT_TRUE(info->category == "Gameplay" || info->category == "Menu" || info->category == "Music");

    float peak = 0.0f;
    double sum = 0.0;
    for (float x : s) peak = std::max(peak, std::fabs(x)), sum += x;
    // A lower bound on the peak catches recipes that parse without complaint yet are practically
    // silent.
    EXPECT_GE(peak, 0.1f);
    EXPECT_LE(peak, 0.98f);  // headroom: no sample near clipping
    EXPECT_LT(std::fabs(sum / s.size()), 0.05);  // no DC offset
    EXPECT_GE(info->clip->length(), 0.01f);
    // Together with the music check below, this keeps a music loop between 60 and 120 seconds,
    // while any other sound may last at most 5.
    EXPECT_LE(info->clip->length(), info->category == "Music" ? 120.0f : 5.0f);
    if (info->category == "Music") {
      EXPECT_TRUE(info->loop);
      EXPECT_GE(info->clip->length(), 60.0f);  // shorter loops are heard repeating
    }
    if (!info->loop) {
      // A last sample away from zero would be heard as a click when playback stops.
      EXPECT_LT(std::fabs(s.back()), 1e-3f);  // one-shots end at rest
    } else {
      // Seamless: the seam is no rougher than the roughest other place of the loop.
      std::vector<double> r;
      // Centres are 64 apart and each window is 64 wide, so the windows touch without overlapping.
      // Starting at 64 keeps them clear of the seam window, which covers the steps from -32 to 31.
      // The loop must be longer than 128 samples, or `r` stays empty and the lookup below has
      // nothing to read.
      for (long c = 64; c < static_cast<long>(s.size()) - 64; c += 64) r.push_back(Roughness(s, c));
      std::sort(r.begin(), r.end());
      // The bound is the 99th percentile, not the maximum, with a tenth of slack. With 1000
      // windows it reads r[990], so the nine roughest spots, such as sharp drum hits, cannot
      // excuse a rough seam.
      EXPECT_LE(Roughness(s, 0), r[r.size() * 99 / 100] * 1.1);
    }
  }
}

// A name missing here means a sound file was removed or renamed. Spelling counts, odd spellings
// included, because the lookup is by exact name.
TEST(SoundLibraryTest, HoldsEveryNamedSoundOfTheGame) {
  SoundLibrary::LoadAll(Platform::AssetsFolder() + "sounds");
  const char* names[] = {
      "MainMusic", "BossMusic", "Bank", "InitSkid", "InitSkidBang", "Swap", "FallRamp", "Nitro", "NitroStart",
      "SaveMe", "PoliceStopAdvice", "FleeFromPlayer", "GetCoin", "GetCoinPitch", "GetBill", "GetItem",
      "ThemeCollectable", "Hit", "HitDead", "EnemyHit", "Explossion", "ExplossiveBarrelHitGround", "CoinsFalling",
      "CoinsFallingCrash", "GetCoinBag", "ObstacleFalling", "ObstacleFallingCrash", "HitThrowObj", "Rain",
      "Thunder", "CountDown", "Go", "Score", "NewRecord", "BoxOpen", "BoxReward", "UseItem", "BuyClick",
      "PoliceSiren", "Horn", "CarEngine", "Click"};
  for (const char* n : names) EXPECT_NE(SoundLibrary::Find(n), nullptr) << n;
  // These sounds are sustained, so a lost loop flag would make them fall silent after one pass.
  for (const char* n : {"MainMusic", "BossMusic", "Nitro", "Rain", "PoliceSiren", "CarEngine"})
    EXPECT_TRUE(SoundLibrary::Find(n)->loop) << n;
  EXPECT_EQ(SoundLibrary::Find("MainMusic")->category, "Music");
}

// The lengths include the release tail. The first case lasts 0.5 + 0.1 = 0.6 s, and cases without
// an envelope show a 0.01 s tail, as in 0.3 + 0.01 = 0.31. A bend of 12 semitones doubles 300 to
// 600 Hz. Three repeats 0.3 s apart with ratio 2 play 500, 1000 and 2000 Hz, the last from 0.6 to
// 0.8 s.
TEST(SoundSynthTest, TonesComeOutAtThePitchAndLengthWritten) {
  struct Case {
    const char* json;
    float seconds;
    // Each window opens after the glide has settled or the last note has begun. At 120 bpm a beat
    // is 0.5 s, so A5 starts at 0.5 and is measured from 0.55.
    double from, to, hz;  // window and expected pitch
  } cases[] = {
      {R"({"layers":[{"wave":"sine","freq":440,"duration":0.5,"env":{"release":0.1}}]})", 0.6f, 0.05, 0.45, 440},
      {R"({"layers":[{"wave":"square","freq":1000,"duty":0.3,"duration":0.3}]})", 0.31f, 0.05, 0.25, 1000},
      {R"({"layers":[{"wave":"saw","freq":220,"start":0.2,"duration":0.3}]})", 0.51f, 0.25, 0.45, 220},
      {R"({"layers":[{"wave":"triangle","freq":200,"freqEnd":800,"sweepTime":0.2,"duration":0.5}]})", 0.51f, 0.25, 0.5, 800},
      {R"({"layers":[{"wave":"sine","freq":300,"bend":12,"sweepTime":0.1,"duration":0.4}]})", 0.41f, 0.15, 0.4, 600},
      {R"({"layers":[{"wave":"sine","notes":"A4/1 A5/1","tempo":120,"gate":1}]})", 1.01f, 0.55, 0.95, 880},
      {R"({"layers":[{"wave":"sine","freq":500,"duration":0.2,"repeat":{"count":3,"interval":0.3,"pitchRatio":2}}]})",
       0.81f, 0.62, 0.78, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto clip = RenderOk(c.json);
    EXPECT_NEAR(clip->length(), c.seconds, 0.002);
    // The fixed 5 Hz covers the one crossing that may be gained or lost at the window edges, and
    // the 2 percent covers the rest. At 440 Hz that allows 13.8 Hz.
    EXPECT_NEAR(PitchHz(*clip, c.from, c.to), c.hz, c.hz * 0.02 + 5);
  }
}

TEST(SoundSynthTest, LoopsEndWhereTheyStart) {
  // A note ringing over the loop end wraps to the start; a drone cross-fades over the seam.
  auto music = RenderOk(R"({"music":{"tempo":120,"bars":2,"tracks":[
      {"wave":"triangle","notes":"r/4 G4/4","gate":1,"env":{"release":0.4}}]}})");
  // The release of the last note must not lengthen the clip: 8 beats of 0.5 s are 4 s, or 88200
  // samples, although the note rings until 4.4 s.
  EXPECT_EQ(music->sampleCount(), 4 * 22050);  // 8 beats at 120 bpm, to the sample
  double head = 0.0;
  // 2000 samples are about 91 ms, well inside the 400 ms release that is folded back onto the
  // start.
  for (int i = 0; i < 2000; ++i) head += std::fabs(music->samples()[static_cast<size_t>(i)]);
  EXPECT_GT(head / 2000, 0.05);  // the first bar rests: only the last note's release sounds here

  // At 331.3 Hz one second holds no whole number of cycles, so simply cutting the tone there would
  // leave a jump at the seam.
  auto drone = RenderOk(R"({"loop":true,"length":1.0,"layers":[{"wave":"sine","freq":331.3,
      "vibrato":{"rate":3.3,"depth":1}}]})");
  for (auto* clip : {music.get(), drone.get()}) {
    const auto& s = clip->samples();
    double maxStep = 0.0;
    // `maxStep` covers only the steps inside the clip. The step from the last sample back to the
    // first is then held to the same limit.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
  }
  // The drone's seam cross-fade joins the tone to itself in phase: its level never dips.
  const auto& d = drone->samples();
  const size_t window = 220;  // 10 ms
  for (size_t w = 0; w + window <= d.size(); w += window) {
    double q = 0.0;
    for (size_t i = w; i < w + window; ++i) q += d[i] * d[i];
    // A sine with peak 0.8 has an RMS of 0.8 / 1.414 = 0.566, so each window must lie between
    // about 0.506 and 0.626. Fading between two copies out of phase would cancel part of the tone
    // and fall below that. A window holds about 3.3 cycles, so a little ripple is normal.
    EXPECT_NEAR(std::sqrt(q / window), 0.8 / std::sqrt(2.0), 0.06) << "at " << w;
  }
}

TEST(SoundSynthTest, MusicTrackWithBarsPlaysOnlyInItsSection) {
  // 4 bars of 2 s at 120 bpm; the tone plays in bars 2 and 3 only, the tick in every bar.
  auto clip = RenderOk(R"({"music":{"tempo":120,"bars":4,"tracks":[
      {"wave":"sine","freq":440,"gate":1,"notes":"A4/4","bars":[2,3]},
      {"wave":"sine","freq":2000,"gate":0.02,"gain":0.2,"notes":"x/4"}]}})");
  const std::vector<float>& s = clip->samples();
  // All four bars are equally long, so bar k, counted from 0, starts at sample k * bar.
  const size_t bar = s.size() / 4;
  auto rms = [&](size_t from, size_t to) {
    double q = 0;
    for (size_t i = from; i < to; ++i) q += s[i] * s[i];
    return std::sqrt(q / static_cast<double>(to - from));
  };
  // The middle of each bar, clear of the tick and of note edges.
  const double quiet = rms(bar / 4, bar * 3 / 4), loud = rms(bar + bar / 4, bar + bar * 3 / 4);
  EXPECT_GT(loud, 10 * quiet);
  // Bar 3 must be as loud as bar 2, which shows that the section includes its last bar.
  EXPECT_NEAR(rms(2 * bar + bar / 4, 2 * bar + bar * 3 / 4), loud, loud * 0.1);
  EXPECT_LT(rms(3 * bar + bar / 4, 3 * bar + bar * 3 / 4), loud / 10);
}

TEST(SoundSynthTest, BrokenRecipesNameTheFileAndFieldAndGiveSilence) {
  // The field text carries the index of the faulty entry: with a good first layer the message must
  // say layers[1]. The two `bars` cases fail for different reasons, one because bar 5 lies beyond
  // a piece of 4 bars, the other because a layer outside music cannot have `bars`.
  struct Case {
    const char* json;
    const char* field;  // must appear in the message
  } cases[] = {
      {R"({"layers":[{"wave":"sine",)", "not valid JSON"},
      {R"([1, 2])", "top level"},
      {R"({"layers":[{"wave":"sqare","duration":0.1}]})", "layers[0].wave"},
      {R"({"layers":[{"duration":0.1}]})", "layers[0].wave"},
      {R"({"layers":[{"wave":"sine","duration":0.1},{"wave":"saw","freq":"high","duration":0.1}]})", "layers[1].freq"},
      {R"({"layers":[{"wave":"sine","duration":0.1,"env":{"attack":"slow"}}]})", "layers[0].env.attack"},
      {R"({"layers":[{"wave":"sine","notes":"C4/1 H9/1"}]})", "layers[0].notes"},
      {R"({"layers":[{"wave":"sine"}]})", "layers[0].duration"},
      {R"({"loop":true,"layers":[{"wave":"noise"}]})", "length"},
      {R"({"music":{"tempo":120,"tracks":[{"wave":"sine","notes":"C4"}]}})", "music.bars"},
      {R"({"volume":0.5})", "layers"},
      {R"({"music":{"tempo":120,"bars":4,"tracks":[{"wave":"sine","notes":"C4","bars":[3,5]}]}})", "music.tracks[0].bars"},
      {R"({"layers":[{"wave":"sine","duration":0.1,"bars":[1,1]}]})", "layers[0].bars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case starts the count from zero, so one recipe's error is never
    // charged to the next.
    LogCapture log(true);
    auto clip = SoundSynth::RenderText(c.json, "sounds/Broken.json", "Broken");
    // Exactly one error, so a single fault does not set off a chain of messages. ASSERT also keeps
    // `lines.back()` below from reading an empty vector.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& message = log.lines.back().second;
    EXPECT_NE(message.find("sounds/Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_EQ(clip->name(), "Broken");
    // Callers get a real clip of known length instead of null, so a broken recipe can still be
    // played.
    EXPECT_NEAR(clip->length(), SoundSynth::kFallbackSeconds, 1e-3);
    EXPECT_EQ(clip->Peak(), 0.0f);
  }
}

TEST(SoundSynthTest, SoftProblemsWarnAndStillRender) {
  LogCapture log(true);
  auto clip = SoundSynth::RenderText(R"({"volume":3,"layers":[{"wave":"sine","duration":0.1,"atack":1}]})",
                                     "Soft.json", "Soft");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the clamped volume, the unknown field
  // The fallback clip has a peak of 0, so this proves the recipe itself was rendered despite both
  // warnings.
  EXPECT_GT(clip->Peak(), 0.5f);
}

TEST(SoundLibraryTest, ExportsEverySoundAsSixteenBitWavAndKeepsBrokenOnesUsable) {
  const fs::path dir = fs::path(Platform::TemporaryFolder()) / "sound-export";
  const fs::path recipes = dir / "recipes";
  fs::create_directories(recipes);
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // before LoadAll reads it.
  std::ofstream(recipes / "Beep.json") << R"({"volume":0.4,"layers":[{"wave":"sine","freq":600,"duration":0.2}]})";
  std::ofstream(recipes / "Bad.json") << R"({"layers":[{"wave":"bogus"}]})";
  {
    LogCapture log(true);
    // The broken recipe counts as loaded too, because it is kept under its name with the fallback
    // clip.
    EXPECT_EQ(SoundLibrary::LoadAll(recipes.string()), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  EXPECT_TRUE(SoundLibrary::Find("Bad")->fallback);
  EXPECT_NE(SoundLibrary::Get("Bad"), nullptr);
  EXPECT_EQ(SoundLibrary::Find("Beep")->volume, 0.4f);

  // Two files means the silent fallback is exported as well, and that nothing from an earlier load
  // is still in the library.
  EXPECT_EQ(SoundLibrary::ExportWav((dir / "wav").string()), 2);
  auto back = Wav::Read((dir / "wav" / "Beep.wav").string());
  ASSERT_NE(back, nullptr);
  auto original = SoundLibrary::Get("Beep");
  // Must stop the test on a mismatch, because the loop below indexes both clips by the same
  // position.
  ASSERT_EQ(back->sampleCount(), original->sampleCount());
  EXPECT_EQ(back->sampleRate(), original->sampleRate());
  const std::vector<int16_t> pcm = original->ToInt16();
  // One 16-bit step is 1 / 32767, about 3e-5, so a tolerance of 1e-6 demands the very same integer
  // after the round trip. Checking every 97th sample keeps the loop short.
  for (size_t i = 0; i < pcm.size(); i += 97) EXPECT_NEAR(back->samples()[i], pcm[i] / 32767.0f, 1e-6);
  fs::remove_all(dir);
  // The library is shared by the whole process, so the test recipes must not stay in it.
  SoundLibrary::Clear();
}

}  // namespace
}  // namespace engine
