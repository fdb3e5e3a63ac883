// HTTP requests on libcurl, driven from the main thread: Send queues a request, Poll (once per
// frame, from the frame loop once Install ran) moves every transfer on without blocking and
// runs the callbacks of the finished ones. Redirects are never followed (an address may carry
// a secret), TLS is always verified, and every transfer has a timeout and a size cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/url.h"

namespace engine::net {

struct HttpRequest {
  enum class Method { Get, PostForm };
  Method method = Method::Get;
  std::string url;            // https, or http to the machine itself (see IsAllowedRequestUrl)
  QueryParams form;           // the body of a form post, encoded as application/x-www-form-urlencoded
  double timeoutSeconds = 10;  // the whole transfer, connection included
  size_t maxBodyBytes = 1 << 20;
};

struct HttpResponse {
  bool ok = false;   // the transfer completed with a 2xx status
  int status = 0;    // the HTTP status; 0 when no reply came
  std::string body;
  std::string error;  // why it failed; never holds the address
};

using HttpRequestId = uint64_t;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static HttpClient& Get();
  // Polls the shared client at the start of every frame.
  static void Install();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request. `done` runs exactly once from a later Poll (never from inside Send),
  // unless the request is cancelled first. A refused address fails without touching the network.
  HttpRequestId Send(HttpRequest request, Callback done);
  void Cancel(HttpRequestId id);  // its callback never runs
  void CancelAll();

  // Advances the transfers without waiting and runs the callbacks of those that ended.
  // Callbacks may send or cancel requests.
  void Poll();
  size_t PendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
