#include "game/content/cars/car_animations.h"

#include <map>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorParameterType;

// A curve through (time, value) keys with flat tangents.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  AnimationCurve c;
  for (const auto& [time, value] : keys) c.AddKey(time, value);
  return c;
}

std::shared_ptr<AnimationClip> Clip(const char* name, float seconds, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetLength(seconds);
  clip->SetWrapMode(loop ? engine::WrapMode::Loop : engine::WrapMode::ClampForever);
  return clip;
}

// Every clip sets the whole pose, so a state change never leaves a lean or a tilt behind.
void Pose(AnimationClip& clip, AnimationCurve y, AnimationCurve pitch, AnimationCurve yaw, AnimationCurve roll) {
  clip.SetCurve("", "localPosition.y", std::move(y));
  clip.SetCurve("", "localEulerAngles.x", std::move(pitch));
  clip.SetCurve("", "localEulerAngles.y", std::move(yaw));
  clip.SetCurve("", "localEulerAngles.z", std::move(roll));
}

engine::AnimatorControllerPtr Build(float restY) {
  auto flat = [](float seconds, float v) { return AnimationCurve::Constant(0, seconds, v); };
  auto m = std::make_shared<engine::AnimatorController>();

  auto idle = Clip("Character_Idle", 1.0f, true);
  Pose(*idle, flat(1, restY), flat(1, 0), flat(1, 0), flat(1, 0));
  // Running: a light bounce of the body on its springs.
  auto run = Clip("Character_Run", 0.4f, true);
  Pose(*run, Keys({{0, restY}, {0.2f, restY + 0.015f}, {0.4f, restY}}), flat(0.4f, 0), flat(0.4f, 0), flat(0.4f, 0));
  // Lane changes: the body leans out of the turn and settles.
  auto lean = [&](const char* name, float side) {
    auto c = Clip(name, 0.35f, false);
    Pose(*c, flat(0.35f, restY), flat(0.35f, 0), flat(0.35f, 0), Keys({{0, 0}, {0.12f, 7 * side}, {0.35f, 0}}));
    return c;
  };
  auto swapLeft = lean("Character_SwapLeft", -1), swapRight = lean("Character_SwapRight", 1);
  // A side hit: the body shakes.
  auto hit = Clip("Character_Hit", 0.3f, false);
  Pose(*hit, flat(0.3f, restY), flat(0.3f, 0), Keys({{0, 0}, {0.07f, 6}, {0.15f, -5}, {0.22f, 3}, {0.3f, 0}}),
       flat(0.3f, 0));
  // Jumps and flights: nose up while rising, nose down while falling.
  auto jump = Clip("Character_Jump", 0.3f, false);
  Pose(*jump, Keys({{0, restY}, {0.3f, restY + 0.05f}}), Keys({{0, 0}, {0.3f, -8}}), flat(0.3f, 0), flat(0.3f, 0));
  auto roll = Clip("Character_Roll", 0.5f, false);
  Pose(*roll, flat(0.5f, restY), flat(0.5f, 0), flat(0.5f, 0), Keys({{0, 0}, {0.5f, 360}}));
  auto fall = Clip("Character_Fall", 0.3f, false);
  Pose(*fall, flat(0.3f, restY), Keys({{0, 0}, {0.3f, 8}}), flat(0.3f, 0), flat(0.3f, 0));
  // Landing: the springs take the drop.
  auto land = Clip("Character_Land", 0.25f, false);
  Pose(*land, Keys({{0, restY}, {0.08f, restY - 0.07f}, {0.25f, restY}}), Keys({{0, 4}, {0.25f, 0}}), flat(0.25f, 0),
       flat(0.25f, 0));
  // The crash: the car rolls onto its side.
  auto dead = Clip("Character_Dead", 0.6f, false);
  Pose(*dead, Keys({{0, restY}, {0.3f, restY + 0.5f}, {0.6f, restY + 0.4f}}), flat(0.6f, 0), Keys({{0, 0}, {0.6f, 20}}),
       Keys({{0, 0}, {0.6f, 85}}));

  m->AddState("Idle", idle);
  m->AddState("Run", run);
  m->AddState("SwapLeft", swapLeft);
  m->AddState("SwapRight", swapRight);
  m->AddState("Hit", hit);
  m->AddState("Jump", jump);
  m->AddState("Roll", roll);
  m->AddState("Fall", fall);
  m->AddState("Land", land);
  m->AddState("Dead", dead);
  for (const char* b : {"idle", "run", "dead", "swapLeft", "swapRight", "hit", "jump", "roll", "fall", "hitEnemy"})
    m->AddParameter(b, AnimatorParameterType::Bool);
  m->AddParameter("speed", AnimatorParameterType::Float);
  m->AddParameter("randomJump", AnimatorParameterType::Int);

  // The bool set last names the state; "run" after a flight lands first.
  const std::pair<const char*, const char*> anyState[] = {{"dead", "Dead"},         {"fall", "Fall"},
                                                          {"jump", "Jump"},         {"roll", "Roll"},
                                                          {"hit", "Hit"},           {"swapLeft", "SwapLeft"},
                                                          {"swapRight", "SwapRight"}, {"idle", "Idle"}};
  for (const auto& [param, state] : anyState) m->AddAnyStateTransition(state).If(param).Duration(0.05f);
  m->AddTransition("Fall", "Land").If("run").Duration(0.03f);
  m->AddTransition("Jump", "Land").If("run").Duration(0.03f);
  m->AddTransition("Land", "Run").ExitTime(1.0f).Duration(0.05f);
  for (const char* from : {"Idle", "SwapLeft", "SwapRight", "Hit", "Roll", "Dead"})
    m->AddTransition(from, "Run").If("run").Duration(0.08f);
  m->SetDefaultState("Idle");
  return m;
}

}  // namespace

engine::AnimatorControllerPtr CarAnimatorMachine(float restY) {
  // One machine per rest height, shared by every car.
  static std::map<float, engine::AnimatorControllerPtr> machines;
  auto& m = machines[restY];
  if (!m) m = Build(restY);
  return m;
}

}  // namespace game
