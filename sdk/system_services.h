// Stand-ins for the phone's system services: the URL opener, the mail composer (a mailto:
// address handed to the desktop's mail program), the share sheet (the text goes to the
// clipboard), installed-app checks and immersive full-screen mode.
// Everything reaches the desktop through one table of calls (SystemHooks) that tests replace
// whole; the default table uses engine/platform/window.h, whose URL opener starts the
// desktop's handler with an argument list, never through a shell.
#pragma once

#include <functional>
#include <string>

namespace sdk {

struct SystemHooks {
  std::function<bool(const std::string& url)> openUrl;
  std::function<bool(const std::string& text)> setClipboardText;
  std::function<void(bool on)> setFullscreen;
};

// The desktop table (Window::OpenUrl, Window::SetClipboardText, Window::SetFullscreen).
SystemHooks DesktopSystemHooks();
// For headless runs: nothing leaves the process; each request is only logged.
SystemHooks HeadlessSystemHooks();

class SystemServices {
 public:
  static void SetHooks(SystemHooks hooks);
  static void ResetHooks();  // back to the desktop table

  // Opens an http or https address. Any other scheme, a missing host, or spaces and
  // control characters are refused with a log line (false).
  static bool OpenUrl(const std::string& url);
  static bool IsWebUrl(const std::string& url);

  // Opens the mail program on a new message to `recipient`; subject and body are
  // percent-encoded into the mailto: address. A recipient that is not a plain address is refused.
  static bool ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body);
  static std::string MailtoUrl(const std::string& recipient, const std::string& subject, const std::string& body);

  // "Shares" by copying caption and text (a blank line between) to the clipboard.
  static bool ShareText(const std::string& caption, const std::string& text);

  // No phone apps exist on the desktop.
  static bool IsPackageInstalled(const std::string& packageId);

  static void SetImmersiveMode(bool on);
  static bool IsImmersiveMode();
};

}  // namespace sdk
