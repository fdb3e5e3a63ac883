/*
 * Checks requests to open links, write mail, share text or go full screen, then passes them to a
 * replaceable table of callbacks. The table and the immersive flag live in one process-wide state,
 * so a replaced table serves later calls until it is reset. Links and mail recipients are checked
 * before their callback is reached, and an empty callback counts as a failed request.
 */
#include "sdk/system_services.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/platform/window.h"

namespace sdk {

using engine::Log;
using engine::Str;

namespace {

struct State {
  SystemHooks hooks = DesktopSystemHooks();
  bool immersive = false;
};

// Built on first use, so the desktop table is in place even if SetHooks was never called.
State& S() {
  static State state;
  return state;
}

bool HasBadCharacter(const std::string& text) {
  // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up would compare below
  // 0x20 and be refused.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

// MailtoUrl inserts the recipient unencoded, so characters such as ?, & and %, which could add
// fields to the address, must be refused here. Both sides of the single @ must be non-empty: "a@"
// has at = 1 and size 2, so it fails.
bool IsPlainAddress(const std::string& address) {
  size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string::npos) return false;
  for (unsigned char c : address)
    if (!(std::isalnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '+')) return false;
  return true;
}

}  // namespace

SystemHooks DesktopSystemHooks() {
  SystemHooks hooks;
  hooks.openUrl = [](const std::string& url) { return engine::Window::OpenUrl(url); };
  hooks.setClipboardText = [](const std::string& text) { return engine::Window::SetClipboardText(text); };
  hooks.setFullscreen = [](bool on) { engine::Window::SetFullscreen(on); };
  return hooks;
}

SystemHooks HeadlessSystemHooks() {
  SystemHooks hooks;
  hooks.openUrl = [](const std::string& url) {
    Log::Info(Str("url: headless run, not opening ", url));
    // False makes callers report failure, as nothing was opened.
    return false;
  };
  hooks.setClipboardText = [](const std::string&) { return false; };
  hooks.setFullscreen = [](bool) {};
  return hooks;
}

void SystemServices::SetHooks(SystemHooks hooks) { S().hooks = std::move(hooks); }
void SystemServices::ResetHooks() { S().hooks = DesktopSystemHooks(); }

// ---- URLs --------------------------------------------------------------------------------

bool SystemServices::IsWebUrl(const std::string& url) { return !HasBadCharacter(url) && engine::net::IsWebLink(url); }

bool SystemServices::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    Log::Warning(Str("url: refused to open \"", url, "\" (only http and https addresses are opened)"));
    return false;
  }
  if (!S().hooks.openUrl) return false;
  Log::Info(Str("url: opening ", url));
  return S().hooks.openUrl(url);
}

// ---- mail and sharing ----------------------------------------------------------------------

std::string SystemServices::MailtoUrl(const std::string& recipient, const std::string& subject,
                                      const std::string& body) {
  std::string url = "mailto:" + recipient;
  std::string query;
  if (!subject.empty()) query += "subject=" + engine::net::PercentEncode(subject);
  // The & is added only after a subject: "Hi" alone as body gives "?body=Hi", with no stray
  // separator.
  if (!body.empty()) query += (query.empty() ? "" : "&") + std::string("body=") + engine::net::PercentEncode(body);
  if (!query.empty()) url += "?" + query;
  return url;
}

bool SystemServices::ComposeMail(const std::string& recipient, const std::string& subject,
                                 const std::string& body) {
  if (!IsPlainAddress(recipient)) {
    Log::Warning(Str("mail: refused to write to \"", recipient, "\" (not a plain address)"));
    return false;
  }
  if (!S().hooks.openUrl) return false;
  std::string url = MailtoUrl(recipient, subject, body);
  Log::Info(Str("mail: opening ", url));
  // Calls the hook directly because OpenUrl accepts only web addresses and would refuse mailto:.
  return S().hooks.openUrl(url);
}

bool SystemServices::ShareText(const std::string& caption, const std::string& text) {
  // The blank line appears only when both parts have text; if both are empty, an empty string is
  // still sent to the clipboard.
  std::string shared = caption.empty() ? text : text.empty() ? caption : caption + "\n\n" + text;
  bool ok = S().hooks.setClipboardText && S().hooks.setClipboardText(shared);
  if (ok) {
    Log::Info("share: text copied to the clipboard");
  } else {
    Log::Warning("share: the clipboard is not available; nothing was shared");
  }
  return ok;
}

// ---- device --------------------------------------------------------------------------------

bool SystemServices::IsPackageInstalled(const std::string& /*packageId*/) { return false; }

void SystemServices::SetImmersiveMode(bool on) {
  // Stored even without a callback, so IsImmersiveMode reports the last request, not the window's
  // actual state.
  S().immersive = on;
  if (S().hooks.setFullscreen) S().hooks.setFullscreen(on);
}

bool SystemServices::IsImmersiveMode() { return S().immersive; }

}  // namespace sdk
