/*
 * Runs HTTP transfers on one libcurl multi handle without blocking the caller. Send builds a
 * Transfer, which owns the easy handle, the form body and the growing reply, and puts it on a
 * list. Poll lets curl advance, finds the Transfer of each ended handle through its private
 * pointer, and then runs the callbacks. Requests that cannot start join the same list already
 * marked finished, so their failure also arrives through Poll. The list has no lock, so calls must
 * not overlap between threads.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/world.h"

namespace engine::net {

namespace {

void GlobalInit() {
  static std::once_flag once;
  // libcurl needs its global setup before other use; call_once keeps it to one run however many
  // clients are constructed.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class HttpFrameSystem final : public FrameSystem {
 public:
  void FrameBegin() override { HttpClient::Get().Poll(); }
};

}  // namespace

struct HttpClient::Impl {
  struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;  // null for a request refused before it started
    Callback done;
    HttpResponse response;
    std::string postBody;
    size_t maxBodyBytes = 0;
    // Set by Write, so Poll can tell a reply cut off for its size from other write errors.
    bool tooLarge = false;
    bool finished = false;
  };

  CURLM* multi = nullptr;
  HttpRequestId nextId = 1;
  // curl keeps raw pointers to a Transfer, so each lives on the heap and stays put when the vector
  // grows.
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::unique_ptr<Transfer>> finishedNow;  // reused by Poll
  bool polling = false;

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // With a cap of 1048576 and 1048000 bytes stored, a chunk of 576 still fits and one of 577
    // ends the transfer.
    if (t->response.body.size() + n > t->maxBodyBytes) {
      t->tooLarge = true;
      return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
  }

  void Release(Transfer& t) {
    if (!t.easy) return;
    // The easy handle must leave the multi handle before it is cleaned up. Clearing the pointer
    // makes a second Release do nothing.
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
};

HttpClient& HttpClient::Get() {
  static HttpClient client;
  return client;
}

void HttpClient::Install() {
  static HttpFrameSystem system;
  World::Get().AddSystem(&system);
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles have to be released while the multi handle still exists.
  CancelAll();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback done) {
  auto t = std::make_unique<Impl::Transfer>();
  t->id = impl_->nextId++;
  t->done = std::move(done);
  t->maxBodyBytes = request.maxBodyBytes;
  const HttpRequestId id = t->id;

  if (!IsAllowedRequestUrl(request.url)) {
    t->response.error = "address refused (only https, or http to this machine)";
    t->finished = true;
    impl_->transfers.push_back(std::move(t));
    return id;
  }
  CURL* easy = curl_easy_init();
  if (!easy || !impl_->multi) {
    if (easy) curl_easy_cleanup(easy);
    t->response.error = "HTTP is not available";
    t->finished = true;
    impl_->transfers.push_back(std::move(t));
    return id;
  }
  t->easy = easy;
  // The lower bound matters because curl reads a timeout of 0 as no limit. The default 10 s gives
  // 10000 ms overall and 5000 ms to connect; 2 s gives 2000 ms for both.
  const long timeoutMs = static_cast<long>(std::clamp(request.timeoutSeconds, 0.05, 600.0) * 1000);
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  // Lets curl refuse a reply by its announced length; Write counts the bytes that really arrive,
  // for replies that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  if (request.method == HttpRequest::Method::PostForm) {
    t->postBody = BuildQuery(request.form);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postBody.size()));
    // curl does not copy POSTFIELDS, so the body is kept in the Transfer until the handle is
    // released.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
  }
  curl_multi_add_handle(impl_->multi, easy);
  impl_->transfers.push_back(std::move(t));
  return id;
}

void HttpClient::Cancel(HttpRequestId id) {
  auto& list = impl_->transfers;
  // A transfer that ended in the Poll running now keeps its place but loses its callback.
  for (auto& t : impl_->finishedNow)
    if (t && t->id == id) t->done = nullptr;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& t) { return t->id == id; });
  if (it == list.end()) return;
  impl_->Release(**it);
  list.erase(it);
}

void HttpClient::CancelAll() {
  for (auto& t : impl_->finishedNow)
    if (t) t->done = nullptr;
  for (auto& t : impl_->transfers) impl_->Release(*t);
  impl_->transfers.clear();
}

size_t HttpClient::PendingCount() const { return impl_->transfers.size(); }

void HttpClient::Poll() {
  // The polling flag turns a Poll made from inside a callback into a no-op, so finishedNow cannot
  // change length while it is being walked.
  if (impl_->transfers.empty() || impl_->polling) return;
  impl_->polling = true;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Impl::Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    t->response.status = static_cast<int>(status);
    // The message is invalid once its handle leaves the multi handle, so the result is read here
    // and Release waits until after this loop.
    const CURLcode code = msg->data.result;
    if (code == CURLE_OK) {
      // A 204 is a success; a 302 is a failure, since redirects are not followed.
      t->response.ok = status >= 200 && status < 300;
      if (!t->response.ok) t->response.error = "HTTP status " + std::to_string(status);
    } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      t->response.error = "reply larger than allowed";
    } else {
      t->response.error = curl_easy_strerror(code);
    }
    if (!t->response.ok) t->response.body.clear();
    t->finished = true;
  }
  // Hand finished transfers out first, so callbacks may send and cancel freely.
  auto& list = impl_->transfers;
  for (auto& t : list)
    if (t->finished) impl_->finishedNow.push_back(std::move(t));
  // Moved-out entries are null. They must go before callbacks run, because Cancel and CancelAll
  // dereference every entry of the list.
  std::erase(list, nullptr);
  for (size_t i = 0; i < impl_->finishedNow.size(); ++i) {
    Impl::Transfer& t = *impl_->finishedNow[i];
    impl_->Release(t);
    if (t.done) {
      // Moved out first, so a callback that cancels its own id clears an empty slot instead of
      // destroying the function that is running.
      Callback done = std::move(t.done);
      done(t.response);
    }
  }
  impl_->finishedNow.clear();
  impl_->polling = false;
}

}  // namespace engine::net
