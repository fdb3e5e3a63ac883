/*
 * Drives a real HttpClient against a loopback server that each test gets fresh from its fixture.
 * Tests script replies by path with Route, send through the client, then pump Poll until the
 * callback has run, because results are delivered from Poll and not from Send. What the server
 * recorded is checked as well as the response, which shows what was really sent. Failures must
 * arrive as responses with ok false, so a missing callback is a separate kind of failure.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/loopback_http_server.h"

namespace engine::net {
namespace {

using testing_support::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

// Polls until the response arrives; a few seconds of wall clock at most.
std::optional<HttpResponse> Fetch(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> got;
  client.Send(std::move(request), [&](const HttpResponse& r) { got = r; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The callback runs inside Poll on this thread, so got needs no lock. The short sleep keeps the
  // loop from spinning while the transfer proceeds.
  while (!got && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Empty when the deadline passed without a callback, so callers assert on it before
  // dereferencing.
  return got;
}

// The default of 3 seconds is shorter than the 5 that Fetch waits, so a client timeout is seen as
// a failed response rather than as no response.
HttpRequest Get(const std::string& url, double timeout = 3) {
  HttpRequest r;
  r.url = url;
  r.timeoutSeconds = timeout;
  return r;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }
  // Declared before client, so it is destroyed after it and outlives the requests the client may
  // still hold.
  LoopbackHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetAndFormPostReachTheServer) {
  server.Route("/data", 200, R"({"a":1})");
  auto got = Fetch(client, Get(server.Url("/data?x=1")));
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, R"({"a":1})");

  server.Route("/post", 200, "thanks");
  HttpRequest post = Get(server.Url("/post"));
  post.method = HttpRequest::Method::PostForm;
  // The second value contains both form separators. They must arrive escaped, or the server would
  // read more than two fields.
  post.form = {{"name", "a b"}, {"log", "x&y=z"}};
  got = Fetch(client, post);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/data?x=1");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, "name=a%20b&log=x%26y%3Dz");
}

TEST_F(HttpClientTest, FailuresAreReportedNeverAsSuccess) {
  Reply redirect;
  redirect.status = 302;
  redirect.extraHeaders = {"Location: " + server.Url("/elsewhere")};
  server.Route("/moved", redirect);
  server.Route("/elsewhere", 200, "should not be fetched");
  server.Route("/missing", 404, "not here");
  Reply closed;
  closed.mode = Reply::Mode::CloseWithoutReply;
  server.Route("/closed", closed);
  server.Route("/big", 200, std::string(5000, 'x'));

  struct Case {
    HttpRequest request;
    int status;
  };
  HttpRequest big = Get(server.Url("/big"));
  big.maxBodyBytes = 4096;
  // A status of 0 means no HTTP reply was received. The oversized reply keeps its 200 but still
  // fails, since 5000 bytes exceed the limit of 4096.
  const Case cases[] = {
      {Get(server.Url("/moved")), 302},
      {Get(server.Url("/missing")), 404},
      {Get(server.Url("/closed")), 0},
      {big, 200},
      {Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/"), 0},
  };
  for (const Case& c : cases) {
    auto got = Fetch(client, c.request);
    ASSERT_TRUE(got) << c.request.url;
    EXPECT_FALSE(got->ok) << c.request.url;
    EXPECT_EQ(got->status, c.status) << c.request.url;
    // Holds for the 404 too, although the server did send a body with it.
    EXPECT_TRUE(got->body.empty()) << c.request.url;
    EXPECT_FALSE(got->error.empty()) << c.request.url;
    EXPECT_EQ(got->error.find("127.0.0.1"), std::string::npos) << "the address stays out of the error";
  }
  for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/elsewhere") << "redirects are not followed";
}

TEST_F(HttpClientTest, HeldReplyTimesOutAndRefusedAddressNeverLeaves) {
  Reply held;
  held.mode = Reply::Mode::HoldThenSend;
  server.Route("/held", held);
  auto got = Fetch(client, Get(server.Url("/held"), 0.3));
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  server.Release();

  // Plain http to another machine is refused before any connection is tried; the callback
  // still comes from Poll, not from inside Send.
  bool called = false;
  client.Send(Get("http://example.com/"), [&](const HttpResponse& r) {
    called = true;
    EXPECT_FALSE(r.ok);
  });
  // Still false here shows the refusal was not reported from inside Send; the single Poll below
  // must then deliver it.
  EXPECT_FALSE(called);
  client.Poll();
  EXPECT_TRUE(called);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBackAndCallbacksMaySend) {
  server.Route("/a", 200, "a");
  server.Route("/b", 200, "b");
  bool cancelledCalled = false;
  const HttpRequestId id = client.Send(Get(server.Url("/a")), [&](const HttpResponse&) { cancelledCalled = true; });
  client.Cancel(id);
  EXPECT_EQ(client.PendingCount(), 0u);

  std::string chained;
  client.Send(Get(server.Url("/a")), [&](const HttpResponse& first) {
    // The first body is copied into the inner lambda, because first is a reference that belongs to
    // the outer callback.
    client.Send(Get(server.Url("/b")), [&, body = first.body](const HttpResponse& second) { chained = body + second.body; });
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (chained.empty() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(chained, "ab");
  // Checked after the polling loop, so a late callback for the cancelled request would have had
  // its chance to run.
  EXPECT_FALSE(cancelledCalled);
}

}  // namespace
}  // namespace engine::net
