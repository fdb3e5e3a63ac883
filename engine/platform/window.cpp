/*
 * Owns the process's single SDL window with its OpenGL context, and turns SDL events into calls on
 * Input, Platform and the two callbacks. Open has to succeed first; PollEvents and SwapBuffers
 * then work on that window until Close. Positions handed to Input are in drawable pixels with y
 * pointing up, the same units that width() and height() report. Platform is told the size on
 * opening, on size events and in SetSize.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace engine {

std::function<void(bool)> Window::onFocus;
std::function<void(bool)> Window::onPause;

namespace {

// Null means no window is open; the functions below test it before they touch the window.
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_fullscreen = false;

// Leaves *out untouched for a key the game does not use, so the caller may read it only when this
// returns true.
bool MapKey(SDL_Keycode code, Key* out) {
  switch (code) {
    case SDLK_LEFT: *out = Key::Left; return true;
    case SDLK_RIGHT: *out = Key::Right; return true;
    case SDLK_UP: *out = Key::Up; return true;
    case SDLK_DOWN: *out = Key::Down; return true;
    case SDLK_a: *out = Key::A; return true;
    case SDLK_d: *out = Key::D; return true;
    case SDLK_w: *out = Key::W; return true;
    case SDLK_s: *out = Key::S; return true;
    case SDLK_q: *out = Key::Q; return true;
    case SDLK_SPACE: *out = Key::Space; return true;
    case SDLK_RETURN: *out = Key::Enter; return true;
    case SDLK_ESCAPE: *out = Key::Escape; return true;
    case SDLK_p: *out = Key::P; return true;
    case SDLK_m: *out = Key::M; return true;
    case SDLK_F3: *out = Key::F3; return true;
    case SDLK_F11: *out = Key::F11; return true;
    case SDLK_LALT: *out = Key::LeftAlt; return true;
    case SDLK_RALT: *out = Key::RightAlt; return true;
    default: return false;
  }
}

// SDL puts the origin top-left; the game's screen space is bottom-left.
glm::vec2 ToScreen(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(g_window, &w, &h);
  int pw = Window::width(), ph = Window::height();
  // Mouse events come in window units, which differ from drawable pixels on a high-DPI display.
  // With a 1280x720 window and a 2560x1440 drawable both factors are 2, so the point (100, 50)
  // becomes (200, 1440 - 100) = (200, 1340).
  float sx = w > 0 ? static_cast<float>(pw) / w : 1.0f;
  float sy = h > 0 ? static_cast<float>(ph) / h : 1.0f;
  return {x * sx, static_cast<float>(ph) - y * sy};
}

}  // namespace

// Each failure undoes the steps before it, so a later call can start from nothing. With a window
// already open it returns true and ignores def.
bool Window::Open(const WindowDef& def) {
  if (g_window) return true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(Str("window: SDL could not start: ", SDL_GetError()));
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                              def.height, flags);
  if (!g_window) {
    Log::Error(Str("window: could not open a window: ", SDL_GetError()));
    SDL_Quit();
    return false;
  }
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context) {
    Log::Error(Str("window: no OpenGL 3.3 core context: ", SDL_GetError()));
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_Quit();
    return false;
  }
  // The swap interval belongs to the current context, so this has to follow SDL_GL_CreateContext,
  // which makes the new one current.
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  g_fullscreen = def.fullscreen;
  Platform::SetScreen(width(), height(), 96);
  Log::Info(Str("window: ", width(), "x", height(), " OpenGL ",
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
  return true;
}

void Window::Close() {
  // The context goes first, while the window it was made for still exists.
  if (g_context) SDL_GL_DeleteContext(g_context);
  if (g_window) SDL_DestroyWindow(g_window);
  g_context = nullptr;
  g_window = nullptr;
  SDL_Quit();
}

bool Window::IsOpen() { return g_window != nullptr; }

bool Window::PollEvents() {
  bool keepRunning = true;
  SDL_Event e;
  // The queue is drained even after a quit event, so input that arrived with it still gets
  // through.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key sends repeated key-down events; Input gets just the first press and the
        // release.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        if (down && (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          SetFullscreen(!g_fullscreen);
          break;
        }
        Key key;
        if (MapKey(e.key.keysym.sym, &key)) Input::FeedKey(key, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches. Those are dropped here and in the motion
        // case, since the finger events below already report the same touch.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // Finger positions run from 0 to 1 with y down: (0.25, 0.25) in a 1280x720 drawable
        // becomes (320, 540).
        glm::vec2 p(e.tfinger.x * width(), (1.0f - e.tfinger.y) * height());
        // The id is folded into a small range and starts at 1: finger 0 becomes 1, finger 1234
        // becomes 235.
        Input::FeedTouch(static_cast<int>(e.tfinger.fingerId % 1000) + 1, phase, p);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocus) onFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (onFocus) onFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (onPause) onPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (onPause) onPause(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Platform::SetScreen(width(), height(), 96);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return keepRunning;
}

void Window::SwapBuffers() {
  if (g_window) SDL_GL_SwapWindow(g_window);
}

// Asks SDL on each call, so the value follows a resize at once; it is 0 with no window.
int Window::width() {
  int w = 0, h = 0;
  if (g_window) SDL_GL_GetDrawableSize(g_window, &w, &h);
  return w;
}

int Window::height() {
  int w = 0, h = 0;
  if (g_window) SDL_GL_GetDrawableSize(g_window, &w, &h);
  return h;
}

// Platform is not told here; the new size reaches it through the size event in a later PollEvents.
void Window::SetFullscreen(bool fullscreen) {
  if (!g_window) return;
  SDL_SetWindowFullscreen(g_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  g_fullscreen = fullscreen;
}

void Window::SetSize(int w, int h) {
  if (!g_window) return;
  SDL_SetWindowSize(g_window, w, h);
  Platform::SetScreen(width(), height(), 96);
}

bool Window::IsFullscreen() { return g_fullscreen; }

bool Window::ShowErrorBox(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

// SDL_OpenURL exists from SDL 2.0.14 on; an older SDL logs a warning and returns false.
bool Window::OpenUrl(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(Str("could not open ", url, ": ", SDL_GetError()));
#else
  Log::Warning(Str("could not open ", url, ": no URL handler"));
#endif
  return false;
}

bool Window::SetClipboardText(const std::string& text) {
  if (!g_window) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine
