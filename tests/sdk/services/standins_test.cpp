/*
 * Checks the main-thread queue, the system services and the native dialogs with test doubles in
 * place of a real desktop. Work handed over through Post or a dialog's answer is expected to wait
 * for World::RunFrame, so these tests act, check that nothing has happened yet, run a frame and
 * then check the result. The service tests share a fixture whose hooks record each call, which
 * lets them assert both the return value and what reached the system.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/main_thread.h"
#include "sdk/native_dialogs.h"
#include "sdk/system_services.h"

namespace sdk {
namespace {

TEST(MainThread, WorkFromOtherThreadsRunsOnTheMainThreadOnALaterFrame) {
  engine::World::Get().Reset();
  MainThread::Clear();
  MainThread::Install();
  const auto mainId = std::this_thread::get_id();

  std::vector<int> order;
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i)
        MainThread::Post([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          // The list needs no lock as long as the tasks all run on the main thread, which offMain
          // confirms. The value packs thread and step: thread 2, step 7 gives 207, and 207 / 100
          // gives the thread back because steps stay below 100.
          order.push_back(t * 100 + i);
        });
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_TRUE(order.empty());  // nothing runs inside the posting calls

  // Work posted while the queue runs waits for the next frame.
  bool nested = false;
  // The outer task is posted after the 100 others and runs in the same frame as them; the inner
  // one is posted during that run, so it needs the second frame.
  MainThread::Post([&] { MainThread::Post([&] { nested = true; }); });
  engine::World::Get().RunFrame(1.0f / 60);
  EXPECT_EQ(order.size(), 100u);
  EXPECT_EQ(offMain.load(), 0);
  EXPECT_FALSE(nested);
  engine::World::Get().RunFrame(1.0f / 60);
  EXPECT_TRUE(nested);

  // Each thread's work keeps its posting order.
  for (int t = 0; t < 4; ++t) {
    // Starts below the smallest value, since thread 0 posts 0 first. Order between different
    // threads is not checked.
    int last = -1;
    for (int v : order)
      if (v / 100 == t) {
        EXPECT_GT(v, last);
        last = v;
      }
  }
}

class SystemServicesTest : public ::testing::Test {
 protected:
  // The hooks capture this fixture, so TearDown has to reset them before the fixture is destroyed.
  void SetUp() override {
    SystemHooks hooks;
    hooks.openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    hooks.setClipboardText = [this](const std::string& text) {
      clipboard = text;
      return true;
    };
    hooks.setFullscreen = [this](bool on) { fullscreen.push_back(on); };
    SystemServices::SetHooks(hooks);
    engine::Log::SetStderrMuted(true);
  }
  void TearDown() override {
    SystemServices::ResetHooks();
    engine::Log::SetStderrMuted(false);
  }
  std::vector<std::string> opened;
  std::string clipboard;
  std::vector<bool> fullscreen;
};

TEST_F(SystemServicesTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/game?id=1", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Path", true},
      {"market://details?id=com.example.game", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"--help", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count below is 0 or 1 for this address alone; a refused
    // address must not reach the hook at all.
    opened.clear();
    EXPECT_EQ(SystemServices::OpenUrl(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST_F(SystemServicesTest, MailGoesOutAsAnEncodedMailtoAddress) {
  EXPECT_TRUE(SystemServices::ComposeMail("support@example.com", "Bug & idea: 100%?", "line 1\nline 2"));
  ASSERT_EQ(opened.size(), 1u);
  // Reserved characters are escaped so they stay inside their field: a bare & in the subject would
  // start a new one. Here & becomes %26, % becomes %25 and the line break %0A.
  EXPECT_EQ(opened[0], "mailto:support@example.com?subject=Bug%20%26%20idea%3A%20100%25%3F&body=line%201%0Aline%202");
  EXPECT_TRUE(SystemServices::ComposeMail("a.b+c@example.org", "", ""));
  // With no subject and no body the question mark goes too, and the plus sign in the address stays
  // as it is.
  EXPECT_EQ(opened.back(), "mailto:a.b+c@example.org");
  // The first of these would smuggle an extra recipient in through the address; the others are
  // malformed.
  for (const char* bad : {"someone@example.com?bcc=x@y.z", "no-at-sign", "two@@example.com", "a@b.c d", "@example.com"})
    EXPECT_FALSE(SystemServices::ComposeMail(bad, "s", "b")) << bad;
  // Still the two good mails, so none of the refused ones reached the hook.
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SystemServicesTest, SharingCopiesTheTextAndImmersiveModeGoesFullScreen) {
  EXPECT_TRUE(SystemServices::ShareText("My score", "I escaped with 1200 coins!"));
  // A blank line separates title and text; an empty title drops the separator as well.
  EXPECT_EQ(clipboard, "My score\n\nI escaped with 1200 coins!");
  EXPECT_TRUE(SystemServices::ShareText("", "only text"));
  EXPECT_EQ(clipboard, "only text");
  SystemServices::SetImmersiveMode(true);
  EXPECT_EQ(fullscreen, std::vector<bool>{true});
  EXPECT_TRUE(SystemServices::IsImmersiveMode());
  EXPECT_FALSE(SystemServices::IsPackageInstalled("com.example.other"));
}

TEST(NativeDialogs, AnswersArriveOnceOnALaterFrame) {
  engine::World::Get().Reset();
  MainThread::Clear();
  MainThread::Install();
  NativeDialogs::Reset();
  engine::Log::SetStderrMuted(true);

  std::vector<int> answers;
  // Answers are button indexes, so 1 picks "No".
  NativeDialogs::SetAutoAnswer(1);
  NativeDialogs::Show({0, "Quit?", "Leave the game?", {"Yes", "No"}}, [&](int b) { answers.push_back(b); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(NativeDialogs::OpenCount(), 1);
  engine::World::Get().RunFrame(1.0f / 60);
  EXPECT_EQ(answers, std::vector<int>{1});
  EXPECT_EQ(NativeDialogs::OpenCount(), 0);

  // A screen takes over and answers from another thread, twice by mistake.
  std::function<void(int)> pending;
  NativeDialogs::SetPresenter([&](const DialogRequest& r, std::function<void(int)> answer) {
    EXPECT_EQ(r.buttons.size(), 2u);
    // Keeping the callback instead of calling it leaves the dialog open over the next frame,
    // although an automatic answer is still set.
    pending = answer;
  });
  NativeDialogs::Show({0, "Sign in?", "", {"Yes", "No"}}, [&](int b) { answers.push_back(b); });
  engine::World::Get().RunFrame(1.0f / 60);
  EXPECT_EQ(answers.size(), 1u);  // still open
  std::thread([&] { pending(0); pending(1); }).join();
  engine::World::Get().RunFrame(1.0f / 60);
  // Only the first of the two answers, 0, is delivered; the 1 at the front is from the earlier
  // dialog.
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
  NativeDialogs::Reset();
  engine::Log::SetStderrMuted(false);
}

}  // namespace
}  // namespace sdk
