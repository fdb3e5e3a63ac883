// Tweens against a stepped clock: forward, reverse, rewind, delay, finish callback, loops;
// animation clips driving widgets.
#include "engine/anim/anim.h"
#include "engine/anim/animation.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class TweenTest : public UITest {
 protected:
  // At 0.1 s a frame, a one-second tween moves a tenth of its range per frame, so the expected
  // values below can be read straight off the frame counts.
  static constexpr float kStep = 0.1f;  // seconds per frame here
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) World::Get().RunFrame(kStep);
  }
};

TEST_F(TweenTest, PlaysForwardReverseAndRewinds) {
  GameObject* go = GameObject::Create("mover", root->transform());
  auto* tw = go->AddComponent<TweenPosition>();
  // Disabled while its fields are set, so the motion measured below comes from PlayForward.
  tw->SetEnabled(false);
  tw->from = {0, 0, 0};
  tw->to = {100, 0, 0};
  tw->duration = 1.0f;
  int finished = 0;
  tw->onFinished = [&](Tween*) { ++finished; };
  auto x = [&] { return go->transform()->localPosition().x; };

  tw->PlayForward();
  Step(5);
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  // Reversal carries on from where the tween stands: 50 after five frames, less two steps of 10,
  // gives 30. A reversal that restarted from the far end would give 80.
  tw->PlayReverse();
  Step(2);
  EXPECT_NEAR(x(), 30.0f, 1e-3f);
  EXPECT_TRUE(tw->isPlaying());
  tw->ResetToBeginning();  // applies the start at once and keeps playing in its direction
  EXPECT_NEAR(x(), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(tw->factor(), 0.0f);
  Step(1);
  EXPECT_EQ(finished, 1);  // reverse from 0 arrives at once
  EXPECT_FALSE(tw->isPlaying());

  // Twelve frames are two more than the ten this run needs, so the position must stop at exactly
  // 100 and the callback may fire only once more, taking the count from 1 to 2.
  tw->Replay();
  Step(12);
  EXPECT_NEAR(x(), 100.0f, 1e-4f);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(tw->isPlaying());
  Step(3);
  EXPECT_NEAR(x(), 100.0f, 1e-4f);  // stopped: nothing moves it
}

TEST_F(TweenTest, DelayEaseAndLoopStyles) {
  struct Case {
    Ease ease;
    TweenStyle style;
    float delay;
    int frames;
    float want;  // alpha after `frames` steps of 0.1 s, duration 1, 0 -> 1
  };
  // Without a delay, five frames put the tween at 0.5, where EaseIn gives 0.5 squared = 0.25 and
  // EaseOut 1 - 0.25 = 0.75. A delay of 0.5 s uses up five of the eight frames and leaves 0.3.
  // After 1.3 s, Loop wraps round to 0.3 while PingPong is on its way back, at 1 - 0.3 = 0.7.
  const Case cases[] = {
      {Ease::Linear, TweenStyle::Once, 0.5f, 5, 0.0f},  // still waiting
      {Ease::Linear, TweenStyle::Once, 0.5f, 8, 0.3f},
      {Ease::EaseIn, TweenStyle::Once, 0.0f, 5, 0.25f},
      {Ease::EaseOut, TweenStyle::Once, 0.0f, 5, 0.75f},
      {Ease::Linear, TweenStyle::Loop, 0.0f, 13, 0.3f},
      {Ease::Linear, TweenStyle::PingPong, 0.0f, 13, 0.7f},
  };
  for (const Case& c : cases) {
    Widget* w = Make<Sprite>("fade", nullptr, {0, 0}, {10, 10});
    auto* tw = w->gameObject()->AddComponent<TweenAlpha>();
    tw->from = 0.0f;
    tw->to = 1.0f;
    tw->ease = c.ease;
    tw->style = c.style;
    tw->delay = c.delay;
    // Called once the fields are set, because it applies the start at once: alpha is 0 before the
    // first frame, the value the still-waiting case expects.
    tw->ResetToBeginning();
    Step(c.frames);
    EXPECT_NEAR(w->alpha(), c.want, 1e-4f) << static_cast<int>(c.ease) << " " << static_cast<int>(c.style);
    Destroy(w->gameObject());
    Step(1);
  }
  EXPECT_GT(ApplyEase(Ease::BackOut, 0.8f), 1.0f);  // overshoots
}

TEST_F(TweenTest, ScaleTweenAndAlphaInheritedByChildrenInTheDrawList) {
  Widget* panel = Make("panel", nullptr, {0, 0}, {400, 400});
  Sprite* child = Make<Sprite>("child", panel->transform(), {0, 0}, {100, 100});
  child->spriteName = "white";
  child->color = {1, 1, 1, 0.5f};
  auto* fade = panel->gameObject()->AddComponent<TweenAlpha>();
  fade->from = 1.0f;
  fade->to = 0.0f;
  auto* grow = panel->gameObject()->AddComponent<TweenScale>();
  grow->from = glm::vec3(1.0f);
  grow->to = glm::vec3(2.0f);
  Step(5);
  auto cmds = root->drawList().CommandsOf(child);
  ASSERT_EQ(cmds.size(), 1u);
  const CanvasVertex& v = root->drawList().vertices[cmds[0]->first];
  // Half of the panel's fade leaves 0.5, which multiplies the child's own alpha of 0.5 to 0.25.
  // The child has no tween, so the fade can only reach its vertices through the parent.
  EXPECT_NEAR(v.color.a, 0.5f * 0.5f, 1e-4f);
  // 100 virtual px scaled by 1.5, in screen px.
  float width = 0.0f;
  // The largest x distance from the first vertex gives the width whatever order the quad's corners
  // are stored in.
  for (uint32_t i = 0; i < cmds[0]->count; ++i)
    width = std::max(width, std::abs(root->drawList().vertices[cmds[0]->first + i].position.x - v.position.x));
  // The fixture's 720 px high screen shows 1280 virtual px, so a unit is 0.5625 px and the sprite
  // is about 84.4 px wide.
  EXPECT_NEAR(width, 150.0f * root->pixelsPerUnit(), 1e-2f);
  Step(5);
  EXPECT_TRUE(root->drawList().CommandsOf(child).empty());  // faded out: not drawn
}

TEST_F(TweenTest, AnimationClipsDriveWidgetAlphaScaleAndFill) {
  // A countdown digit that pops in and fades out when shown, with a filling ring under it.
  Anim::Install();
  Sprite* digit = Make<Sprite>("three", nullptr, {0, 0}, {100, 100});
  Sprite* ring = Make<Sprite>("ring", digit->transform(), {0, 0}, {140, 140});
  ring->type = SpriteType::Filled;
  auto clip = std::make_shared<AnimationClip>("count");
  clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0.0f, 2.0f, 0.5f, 1.0f));
  clip->SetCurve("", "alpha", AnimationCurve::Linear(0.5f, 1.0f, 1.0f, 0.0f));
  // The curve finds its target by the child's object name, so this string must match the name
  // given to Make above.
  clip->SetCurve("ring", "fillAmount", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  digit->gameObject()->SetActive(false);
  auto* anim = digit->gameObject()->AddComponent<Animation>();
  anim->SetClip(clip);
  // The clip is already set when the digit becomes active, so activation starts the playback, as
  // it does when the digit is shown in play.
  digit->gameObject()->SetActive(true);
  Step(3);
  // At 0.3 s the scale has gone 0.3 / 0.5 of the way from 2 to 1, which is 1.4. The alpha curve
  // has its first key at 0.5 s and holds that key's value of 1 until then.
  EXPECT_NEAR(digit->transform()->localScale().x, 1.4f, 1e-3f);
  EXPECT_NEAR(digit->alpha(), 1.0f, 1e-4f);
  EXPECT_NEAR(ring->fillAmount, 0.3f, 1e-3f);
  Step(5);
  // At 0.8 s the fade is 0.3 s into its 0.5 s, so alpha is 1 - 0.6 = 0.4.
  EXPECT_NEAR(digit->alpha(), 0.4f, 1e-3f);
  // The fixture's TearDown has no counterpart to Anim::Install, so the test undoes it itself.
  Anim::Uninstall();
}

}  // namespace
}  // namespace engine::test
