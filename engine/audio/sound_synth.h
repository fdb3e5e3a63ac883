// The sound synthesizer: every clip of the game is rendered at start-up from a JSON recipe
// (assets/sounds/<Name>.json); no recorded sound is shipped.
//
// Recipe (every field optional unless noted; times in seconds, frequencies in Hz):
//   name        the library name (default: the file name without ".json")
//   category    free text for the game ("Gameplay", "Menu", "Music"), default "Gameplay"
//   volume      the volume a source playing it starts with, 0..1 (default 1)
//   loop        plays as a loop: the render wraps note tails to the start and cross-fades
//               continuous layers over the seam, so the end runs into the start
//   length      clip length; default: where the last layer ends (a loop needs it or "music")
//   sampleRate  default 22050
//   normalize   peak level of the result, 0..1 (default 0.8); 0 keeps the raw mix times "gain"
//   gain        mix gain used when normalize is 0 (default 1)
//   seed        noise seed (default: a hash of the name, so renders repeat exactly)
//   layers      [layer...]
//   music       {tempo, beatsPerBar (4), bars, tracks: [layer with "notes"...]}: a loop of
//               bars x beatsPerBar beats; each track's note list repeats to fill it, or only
//               its section when the track gives "bars": [first, last] (1-based, inclusive)
// Layer:
//   wave        sine | square | saw | triangle | noise (required)
//   freq        start pitch (noise: sample-and-hold rate; absent = white noise), default 440
//   freqEnd     pitch at the end of the sweep; or bend: the sweep in semitones
//   sweep       exp | linear (default exp); sweepTime: seconds the sweep takes (default: the note)
//   duty        square pulse width, 0.05..0.95 (default 0.5)
//   start, duration   placement in the clip (default: from 0 to the end of the clip)
//   gain        default 1
//   env         {attack, decay, sustain (level 0..1), release}; the release follows the duration
//   vibrato     {rate, depth (semitones), shape}; tremolo {rate, depth (0..1), shape}
//   lowpass, lowpassEnd, highpass, highpassEnd   one-pole filter cutoffs (swept over the note);
//               poles: 1..4 filters of each kind in a row
//   drive       soft saturation, 0..1
//   repeat      {count, interval, pitchRatio, gainRatio}: copies of the layer
//   notes       a sequence instead of one tone: "C5/0.5 E5+G5/1 r/0.5 x/0.25:0.6", each token
//               a note (or chord joined by '+', 'r' a rest, 'x' the layer's freq), '/beats'
//               (default "step"), ':velocity' (0..1); with tempo (bpm, default 120),
//               step (beats, default 1), gate (held fraction of each note, default 0.9),
//               transpose (semitones)
// Depends on engine/core (log), audio_clip.h; nlohmann-json in the .cpp only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class SynthWave { Sine, Square, Saw, Triangle, Noise };
enum class SynthSweep { Exponential, Linear };

struct SynthEnvelope {
  float attack = 0.002f;  // seconds; a few ms at least, or the onset clicks
  float decay = 0.0f;     // seconds to fall to sustain
  float sustain = 1.0f;   // level held until the note's duration ends
  float release = 0.01f;  // seconds after the duration
};

struct SynthLfo {
  float rate = 0.0f;   // Hz; 0 = off
  float depth = 0.0f;  // vibrato: semitones; tremolo: 0..1
  SynthWave shape = SynthWave::Sine;
};

struct SynthRepeat {
  int count = 1;
  float interval = 0.0f;  // seconds between copies
  float pitchRatio = 1.0f;
  float gainRatio = 1.0f;
};

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float freq = 440.0f;      // Hz (noise: 0 = white)
  float freqEnd = -1.0f;    // Hz; < 0: freq shifted by bend
  float bend = 0.0f;        // semitones over the sweep
  SynthSweep sweep = SynthSweep::Exponential;
  float sweepTime = -1.0f;  // seconds; < 0: the note's duration
  float duty = 0.5f;
  float start = 0.0f;       // seconds
  float duration = -1.0f;   // seconds held; < 0: to the end of the clip
  float gain = 1.0f;
  SynthEnvelope env;
  SynthLfo vibrato;
  SynthLfo tremolo;
  float lowpass = 0.0f, lowpassEnd = -1.0f;    // Hz; 0 = off
  float highpass = 0.0f, highpassEnd = -1.0f;  // Hz; 0 = off
  int poles = 1;
  float drive = 0.0f;
  SynthRepeat repeat;
  // Sequence (used when notes is not empty).
  std::string notes;
  float tempo = 120.0f;  // beats per minute
  float step = 1.0f;     // beats of a token without '/beats'
  float gate = 0.9f;
  float transpose = 0.0f;  // semitones
  bool fillLoop = false;   // repeat the note list to the end of the clip (music tracks)
  float fillEnd = -1.0f;   // seconds; with fillLoop, repeat only up to here (a section)
};

struct SoundRecipe {
  std::string name;
  std::string category = "Gameplay";
  std::string source;  // where it was read from, for messages
  float volume = 1.0f;
  bool loop = false;
  float length = -1.0f;  // seconds; < 0: from the layers
  int sampleRate = 22050;
  float normalize = 0.8f;
  float gain = 1.0f;
  uint32_t seed = 0;
  std::vector<SynthLayer> layers;
};

struct SoundSynth {
  // ---- tunables
  static constexpr float kLoopCrossfadeSeconds = 0.05f;  // seam fade of continuous loop layers
  static constexpr float kEndFadeSeconds = 0.004f;       // one-shots end at zero, never mid-wave
  static constexpr float kFallbackSeconds = 0.1f;        // the silent clip of a broken recipe

  // Reads a recipe. On failure returns false with "<source>: <field>: <problem>" in `error`;
  // out-of-range numbers are clamped with a warning naming the field.
  static bool Parse(const std::string& jsonText, const std::string& sourceName, SoundRecipe* outRecipe,
                    std::string* outError);
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
  // Parse and render; a broken recipe logs its error and gives a short silent clip.
  static std::shared_ptr<AudioClip> RenderText(const std::string& jsonText, const std::string& sourceName,
                                               const std::string& fallbackName);
  // Seconds a recipe renders to (what Render will make).
  static float Length(const SoundRecipe& recipe);
};

}  // namespace engine
