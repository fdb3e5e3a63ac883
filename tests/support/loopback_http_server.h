// A small HTTP/1.1 server on 127.0.0.1 for tests: the system picks the port, each path gets a
// scripted reply (a status and body, a reply held until Release, or a connection closed
// without a word), and every request is recorded. Header-only; POSIX sockets and threads.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// One thread accepts connections and hands each to its own worker, which reads a single request,
// records it, picks a reply and closes the socket. Tests may change routes or read requests while
// workers run, because mutex_ guards the routes, the request list, the worker list and released_.
class LoopbackHttpServer {
 public:
  struct Reply {
    enum class Mode { Send, HoldThenSend, CloseWithoutReply };
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Mode mode = Mode::Send;
    std::vector<std::string> extraHeaders;  // "Name: value"
  };
  struct Request {
    std::string method;
    std::string target;  // path and query, as sent
    std::string path;    // without the query
    std::string query;   // without the "?"
    std::string body;
  };

  // If binding or listening fails, no thread is started and running() returns false, so a test can
  // check that before using the port.
  LoopbackHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, which is why getsockname has to read the real number
    // back below.
    addr.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
      ::close(listen_);
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket is listening and port_ is set.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() { Stop(); }

  bool running() const { return listen_ >= 0; }
  int port() const { return port_; }
  // The path is appended as given, so it needs its leading slash.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // A port nobody listens on (bound, then closed at once).
  static int RefusingPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

  // The path must match exactly, without the query; a second call for the same path replaces the
  // first reply.
  void Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  // A reply for requests to `path` whose query holds `queryPart`; these are tried before the
  // plain routes, the earliest added first.
  void RouteWhenQueryHas(const std::string& path, const std::string& queryPart, Reply reply) {
    std::lock_guard lock(mutex_);
    queryRoutes_.push_back({path, queryPart, std::move(reply)});
  }
  void RouteWhenQueryHas(const std::string& path, const std::string& queryPart, int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    RouteWhenQueryHas(path, queryPart, std::move(r));
  }
  // Recorded requests are kept. A reply already picked by a worker is a copy, so a held one still
  // goes out.
  void ClearRoutes() {
    std::lock_guard lock(mutex_);
    routes_.clear();
    queryRoutes_.clear();
  }
  void Route(const std::string& path, int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    Route(path, std::move(r));
  }

  // Lets every held reply go (and every later one, until Hold is asked again by a route).
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }

  // Returns a copy, so the caller can walk it while new requests come in.
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  size_t RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }

  void Stop() {
    // The destructor calls Stop too, so a second call after an explicit one returns at once.
    if (stopping_.exchange(true)) return;
    // Wakes workers holding a reply; otherwise the joins below could wait out their whole hold
    // time.
    Release();
    if (listen_ >= 0) {
      ::shutdown(listen_, SHUT_RDWR);
      ::close(listen_);
    }
    if (acceptThread_.joinable()) acceptThread_.join();
    // The accept thread is finished by now, so no worker can be added. The list is swapped out and
    // joined without the lock, because Serve takes the same mutex and joining under it could
    // deadlock.
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
    listen_ = -1;
  }

 private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      // The 50 ms limit lets the loop look at stopping_ even when nobody connects.
      if (::poll(&p, 1, 50) <= 0) continue;
      int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      workers_.emplace_back([this, client] { Serve(client); });
    }
  }

  // Appends one chunk of up to 4096 bytes. Returns false after two seconds of silence, on an error
  // or when the client has closed; the limit applies to each call, not to the whole request.
  static bool ReadMore(int fd, std::string& into) {
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
  }

  void Serve(int fd) {
    std::string data;
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (!ReadMore(fd, data)) return (void)::close(fd);
    Request req;
    const std::string head = data.substr(0, headerEnd);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?b=1", split below into path "/a" and query "b=1".
    const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
    req.method = head.substr(0, sp1);
    req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    const size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
    size_t contentLength = 0;
    for (size_t pos = head.find("\r\n"); pos != std::string::npos; pos = head.find("\r\n", pos + 2)) {
      std::string line = head.substr(pos + 2, head.find("\r\n", pos + 2) - pos - 2);
      // Header names are case-insensitive, so the line is lowered before the comparison.
      // "Content-Length: 12" leaves " 12" after 15 characters, and stoul skips the space.
      for (auto& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (line.rfind("content-length:", 0) == 0) contentLength = std::stoul(line.substr(15));
    }
    // The reads for the header may already have brought in part of the body; the loop fetches the
    // rest. If the client stalls, the shorter body is recorded.
    req.body = data.substr(headerEnd + 4);
    while (req.body.size() < contentLength)
      if (!ReadMore(fd, req.body)) break;

    Reply reply;
    // Stays 404 with an empty body when no route matches.
    reply.status = 404;
    {
      std::unique_lock lock(mutex_);
      // Recorded before any hold, so a test can see that a request has arrived while its reply is
      // still held.
      requests_.push_back(req);
      bool matched = false;
      for (const auto& q : queryRoutes_)
        if (q.path == req.path && req.query.find(q.queryPart) != std::string::npos) {
          reply = q.reply;
          matched = true;
          break;
        }
      if (!matched)
        if (auto it = routes_.find(req.path); it != routes_.end()) reply = it->second;
      // The wait gives up the mutex, so other workers and Release can go on. After 20 seconds the
      // reply is sent anyway.
      if (reply.mode == Reply::Mode::HoldThenSend)
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_ || stopping_.load(); });
    }
    if (reply.mode != Reply::Mode::CloseWithoutReply) {
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                        "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
      for (const auto& h : reply.extraHeaders) out += h + "\r\n";
      out += "\r\n" + reply.body;
      size_t sent = 0;
      while (sent < out.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  // Release sets this and nothing sets it back, so later held replies go out at once.
  bool released_ = false;
  struct QueryRoute {
    std::string path, queryPart;
    Reply reply;
  };
  std::map<std::string, Reply> routes_;
  std::vector<QueryRoute> queryRoutes_;
  std::vector<Request> requests_;
  std::thread acceptThread_;
  // Finished workers stay here until Stop joins them.
  std::vector<std::thread> workers_;
};

}  // namespace testing_support
