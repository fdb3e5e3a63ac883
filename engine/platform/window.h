// The desktop window: SDL2 with an OpenGL 3.3 core context. Feeds Input from SDL events.
// Only one window exists; the headless program never creates it.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct WindowDef {
  std::string title = "Getaway Run";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  static bool Open(const WindowDef& def);  // logs and returns false when no display or GL
  static void Close();
  static bool IsOpen();

  // Polls events into Input; returns false once the user asked to close.
  static bool PollEvents();
  static void SwapBuffers();
  static int width();   // drawable pixels
  static int height();
  static void SetFullscreen(bool fullscreen);
  // Resizes the window (tools that check layouts at several sizes); the screen size follows at once.
  static void SetSize(int width, int height);
  static bool IsFullscreen();
  static bool OpenUrl(const std::string& url);  // the desktop's URL handler
  static bool SetClipboardText(const std::string& text);
  // A modal error box for a player who started the game from a desktop shortcut and sees no
  // terminal; works with no window open. Blocks until closed; false when no display shows it.
  static bool ShowErrorBox(const std::string& title, const std::string& text);

  // Application events for the frame loop: focus gained/lost, minimized (paused) or restored.
  static std::function<void(bool)> onFocus;
  static std::function<void(bool)> onPause;
};

}  // namespace engine
