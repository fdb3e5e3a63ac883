// The street's content: reads the shipped track data (assets/track/), registers the templates
// of road items, buildings, the floor and the spawn trigger, and makes the track generator.
// This is the editor's work for the track: the scene builders call it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class PatternSystem;
struct TrackData;

// For the play scene (or the loader scene): registers the track templates, makes the generator
// object "PatternSystemManager" unless one exists (it and its pools survive scene changes; it
// loads over its first frames, see PatternSystem::loadingPercent), and lays the static starting
// street around the car's start under `sceneRoot` (scene objects, not pooled).
void BuildTrack(engine::Transform* sceneRoot = nullptr);

// The loader bar's value while the generator builds its pools: loadingPercent / 200 (0 without one).
float TrackLoadingProgress();

// ---- pieces (tools and tests)
// assets/track/ read once and checked as tools/tracklint checks it; on bad data every error
// is logged and the result is empty (a street of bare floors).
const TrackData& ShippedTrackData();
// Why ShippedTrackData refused the data (reader errors, then broken rules); empty when it
// passed. The program refuses to start on any.
const std::vector<std::string>& ShippedTrackDataErrors();
// Registers "track/item/<name>", "track/building/<name>", "track/floor", "track/spawn" (each
// once; a name already registered is kept).
void RegisterTrackTemplates(const TrackData& data);
// A generator configured from the data, not loaded yet (it loads from its first frame on).
PatternSystem* CreatePatternSystem(const TrackData& data, const std::string& objectName = "PatternSystemManager");
// Patterns, tuning, template lists and floor materials onto a generator that has not loaded yet.
void ApplyTrackData(const TrackData& data, PatternSystem* generator);

std::string TrackItemTemplateName(const std::string& name);
std::string TrackBuildingTemplateName(const std::string& name);

}  // namespace game
