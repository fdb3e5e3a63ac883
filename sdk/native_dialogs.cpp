/*
 * Passes each dialog to the presenter, or picks the automatic button when there is none; both
 * routes use the same answer function, which posts the caller's callback to the main thread.
 */
#include "sdk/native_dialogs.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "sdk/main_thread.h"

namespace sdk {
namespace {

struct State {
  NativeDialogs::Presenter presenter;
  int autoAnswer = NativeDialogs::kDismissed;
  int nextId = 1;
};

State& S() {
  static State state;
  return state;
}

std::atomic<int> g_open{0};

}  // namespace

int NativeDialogs::Show(DialogRequest request, std::function<void(int)> onClosed) {
  request.id = S().nextId++;
  ++g_open;
  // Shared so the answer can come from any thread, once.
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto callback = std::make_shared<std::function<void(int)>>(std::move(onClosed));
  auto answer = [done, callback](int button) {
    // exchange returns the old value, so the first call sees false and goes on, and later ones see
    // true and stop. Copies of answer share this flag.
    if (done->exchange(true)) return;
    MainThread::Post([callback, button] {
      // Lowered when the posted work runs, not when the button is chosen, and before the callback,
      // which then no longer counts this dialog as open.
      --g_open;
      if (*callback) (*callback)(button);
    });
  };
  if (S().presenter) {
    S().presenter(request, answer);
  } else {
    int button = S().autoAnswer;
    std::string chosen = button >= 0 && button < static_cast<int>(request.buttons.size())
                             ? "\"" + request.buttons[static_cast<size_t>(button)] + "\""
                             : std::string("dismissed");
    engine::Log::Info(engine::Str("dialog \"", request.title, "\": \"", request.message, "\" -> ", chosen));
    answer(button);
  }
  return request.id;
}

void NativeDialogs::SetPresenter(Presenter presenter) { S().presenter = std::move(presenter); }
void NativeDialogs::SetAutoAnswer(int button) { S().autoAnswer = button; }
int NativeDialogs::OpenCount() { return g_open.load(); }

void NativeDialogs::Reset() {
  S() = State{};
  g_open = 0;
}

}  // namespace sdk
