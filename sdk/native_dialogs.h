// Stand-in for the phone's native message boxes. A dialog closes later, never inside the
// call that opened it; its answer reaches the caller on the main thread. Until the game's
// own dialog screen takes the requests over (SetPresenter), every dialog is answered
// automatically on the next frame and written to the log.
// Depends on engine/core (log) and main_thread.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct DialogRequest {
  int id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // in screen order; index 0 is the affirmative one
};

class NativeDialogs {
 public:
  static constexpr int kDismissed = -1;  // closed without a button (back key, outside tap)

  // Opens a dialog; `onClosed` gets the chosen button index, or kDismissed, exactly once.
  static int Show(DialogRequest request, std::function<void(int button)> onClosed);

  // The game's dialog screen: receives each request and calls `answer` once when it closes
  // (from any thread; extra calls are ignored). An empty presenter restores auto-answering.
  using Presenter = std::function<void(const DialogRequest&, std::function<void(int button)> answer)>;
  static void SetPresenter(Presenter presenter);

  // The button auto-answering picks (default kDismissed).
  static void SetAutoAnswer(int button);
  static int OpenCount();  // dialogs shown and not answered yet
  static void Reset();
};

}  // namespace sdk
