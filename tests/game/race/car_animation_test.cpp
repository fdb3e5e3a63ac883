// The driveable cars' body animations: the animator the car's wrapper drives, the lean of a
// lane change and the crash clip that replaces the tumble.
#include <algorithm>

#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/race/animator_controller.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

// The tests read the model that the car's own AnimatorController drives, so a lean or a clip shows
// up here only once the wrapper has applied it.
class CarAnimationTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    // Installed after the base set-up and removed before the base teardown, so the two nest in
    // reverse order.
    engine::Anim::Install();
  }
  void TearDown() override {
    engine::Anim::Uninstall();
    RaceFixture::TearDown();
  }
  engine::Animator* BodyAnimator() const { return car->animatorController->characterAnimator; }
  engine::Transform* Model() const { return BodyAnimator()->transform(); }
  float Roll() const {
    // Angles past half a turn become negative: 350 reads as -10. A small lean to either side then
    // stays close to 0, and the peak search cannot take it for a huge one.
    float z = Model()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(CarAnimationTest, EveryCarOnSaleHasTheCrashClip) {
  const auto& vehicles = PurchasesManager::Instance()->vehicles;
  ASSERT_FALSE(vehicles.empty());
  for (const VehicleData& v : vehicles) {
    SCOPED_TRACE(v.vehicleResourcesPath);
    const engine::Template* tpl = engine::Templates::Find(v.vehicleResourcesPath);
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* o = engine::Instantiate(tpl, {4, 0.1f, 0});
    auto* anim = o->GetComponent<AnimatorController>();
    ASSERT_NE(anim->characterAnimator, nullptr);
    EXPECT_TRUE(anim->HasDeadAnimation());
  }
  // The crash clip is known by its clip's name; a state of that name with another clip is not it.
  engine::GameObject* other = engine::GameObject::Create("Other");
  engine::GameObject* model = engine::GameObject::Create("Model", other->transform());
  model->SetTag("PlayerModel");
  auto machine = std::make_shared<engine::AnimatorController>();
  auto clip = std::make_shared<engine::AnimationClip>("Crash");
  clip->SetLength(1);
  machine->AddState("Character_Dead", clip);
  model->AddComponent<engine::Animator>()->SetController(machine);
  // The wrapper goes on last, because HasDeadAnimation is asked straight after AddComponent with
  // no frame run between; the tagged model and its state machine must already be there.
  other->AddComponent<Controller>();
  EXPECT_FALSE(other->AddComponent<AnimatorController>()->HasDeadAnimation());
}

TEST_F(CarAnimationTest, LaneChangeLeansTheBodyAndItSettles) {
  StartRun();
  Frames(30);
  ASSERT_NEAR(Roll(), 0.0f, 0.01f);
  engine::Input::FeedKey(engine::Key::D, true);
  Frames(1);
  engine::Input::FeedKey(engine::Key::D, false);
  float peak = 0;
  // The lean rises and falls within the lane change, so the highest of 15 samples is kept instead
  // of trusting a single frame.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    peak = std::max(peak, Roll());
  }
  EXPECT_GT(peak, 3.0f);
  Frames(60);
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Right);
  EXPECT_NEAR(Roll(), 0.0f, 0.5f);
  EXPECT_TRUE(BodyAnimator()->GetCurrentStateInfo().IsName("Run"));
}

TEST_F(CarAnimationTest, CrashPlaysTheDeadClipInsteadOfTumbling) {
  StartRun();
  Frames(10);
  // Only the life is emptied and no collision is staged; the following frames have to notice it
  // and start the crash.
  attr->life = 0;
  Frames(60);
  EXPECT_TRUE(BodyAnimator()->GetCurrentStateInfo().IsName("Dead"));
  EXPECT_GT(Roll(), 60.0f);  // on its side
  // Physics forces do not turn a kinematic body, so the roll measured above comes from the clip.
  EXPECT_TRUE(carObject->GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
}  // namespace game::testing
