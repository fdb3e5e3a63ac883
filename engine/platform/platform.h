// Device and application facts: platform kind, version, screen, folders, device id, network.
// This desktop build reports Desktop; the screen and the network flag are set by the app.
// All calls are safe from any thread. Depends on engine/core (log).
#pragma once

#include <cstdint>

#include <string>
#include <vector>

namespace engine {

enum class PlatformKind { Desktop, Android, IPhone };

struct Platform {
  // --- application -----------------------------------------------------------------------
  static PlatformKind Kind();
  // This build runs on the desktop; tests set another kind to reach the phone-only paths.
  static void SetKindForTests(PlatformKind kind);
  // The build's version string (GETAWAY_APP_VERSION from CMake), e.g. "0.1.0".
  static std::string AppVersion();

  // The game asks the program to end: the frame loop stops after this frame and the program
  // shuts down as after a closed window.
  static void RequestQuit();
  static bool QuitRequested();
  static void ClearQuitRequest();  // tests
  // Frames per second a windowed run aims at (the loop waits out the rest of each frame);
  // 0 or less: as fast as it can (or the display's rate).
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();

  // --- screen (set by the app; defaults 1280 x 720 px at 96 dpi) -------------------------
  static int ScreenWidth();   // pixels
  static int ScreenHeight();  // pixels
  static float ScreenDpi();   // dots per inch
  static void SetScreen(int widthPx, int heightPx, float dpi);

  // --- folders (returned with a trailing '/', created on first use) ----------------------
  // The --data-dir folder if set, else $XDG_DATA_HOME/getaway-run/, else
  // ~/.local/share/getaway-run/.
  static std::string DataFolder();
  // Overrides the data folder (from --data-dir); an empty string restores the default.
  // Also forgets the cached device id, so the next DeviceId() reads the new folder.
  static void SetDataFolder(const std::string& dir);
  // Files the game can make again but keeps between runs to start faster:
  // $XDG_CACHE_HOME/getaway-run/, else ~/.cache/getaway-run/; empty when there is no home.
  static std::string CacheFolder();
  // A number that changes with every build of the running program (its size and modification
  // time): the key under which caches of what its code makes are kept.
  static uint64_t ProgramIdentity();
  // A fresh folder under the system temp dir, one per process, removed at normal exit.
  static std::string TemporaryFolder();
  // Deletes the temporary folder and everything in it (the app calls this on exit).
  static void RemoveTemporaryFolder();

  // The game's data files (catalogue, patterns, texts, sound recipes), with a trailing '/':
  // the first of AssetsFolderCandidates() that holds catalogue.json, or "" when none does.
  static std::string AssetsFolder();
  // $GETAWAY_ASSETS alone when set; else, beside the program: assets/ (the build folder),
  // ../share/getaway-run/assets/ (an installed layout) and ../assets/ (test programs).
  static std::vector<std::string> AssetsFolderCandidates();

  // --- identity --------------------------------------------------------------------------
  // A random 128-bit id as 32 lowercase hex digits, made on first use and kept in the file
  // "device-id" in the data folder. It is derived from nothing on the machine.
  static std::string DeviceId();

  // --- network (default reachable) -------------------------------------------------------
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);
};

}  // namespace engine
