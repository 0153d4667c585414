#pragma once
// A stand-in for the player's finger, for whole-match tests and benchmarks. It plays the player's
// fighter only through the pointer events a finger makes: it starts the match from the start panel,
// drags towards the nearest opponent that can be grabbed, presses when close, keeps clear of the edges,
// taps to throw while lifting once an edge lies far enough ahead, and taps to wake when down. A second
// finger punches an opponent in reach between grab windows and now and then flicks a kick. Once the
// match is over it presses on through the end panel, the results and the unlock screen (skipping the
// video) to the next match, closing the desktop host's advertisements on the way. A test tool, not a
// game mode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/input.hpp"
#include "game/bot/FloorMap.hpp"

class PlayerController_A;
class GameManager_A;

namespace brawl::bot {

/// Installs the bot in a world; from then on it plays every match scene that world loads.
void Install(engine::World& world);

/// The screen direction (reference pixels, y up) of a drag that turns the fighter to `yawDegrees`.
engine::Vector2 DragDirectionFor(float yawDegrees);
/// Yaw in degrees (0 = +Z, 90 = +X) of the horizontal part of `v`.
float YawOf(engine::Vector3 v);

class PlayerBot : public engine::WorldService {
 public:
  explicit PlayerBot(engine::World& world);
  void FrameStart() override;

  /// False: only press the start control and leave the fighter to itself.
  bool playsFighter = true;
  /// Where the finger rests on the touch surface, in reference pixels.
  engine::Vector2 anchor{540.0f, 640.0f};
  /// How far a drag reaches from the anchor, in reference pixels.
  float dragReach = 180.0f;
  /// Close enough to an opponent to press for a grab, in metres.
  float grabDistance = 2.2f;
  /// How straight ahead an opponent must be for a press (degrees): only the one in front can be grabbed.
  float grabAngle = 45.0f;
  /// Where a second finger taps (to punch) and flicks up from (to kick), in reference pixels.
  engine::Vector2 strikeFinger{820.0f, 400.0f};
  /// A kick flies at a standing opponent this far ahead (metres) and this near straight ahead (degrees),
  /// at most once every kickGapFrames.
  float kickNearest = 3.0f, kickFarthest = 5.0f, kickAngle = 20.0f;
  int kickGapFrames = 360;

 private:
  void PressStartIfShown(GameManager_A& gm);
  /// Presses `control` once it has been shown for a moment and nothing covers it.
  void PressOnceRead(engine::GameObject* control);
  /// The live close button of a show of the desktop host that covers the game, if one is up.
  engine::GameObject* HostShowClose();
  void Play(GameManager_A& gm, PlayerController_A& me);
  void TapEveryFewFrames();
  void Steer(float yawDegrees);
  void CarryToEdge(GameManager_A& gm, PlayerController_A& me);
  /// Floor ahead of `from` along a heading before the edge, in metres (unbounded off any floor).
  float RoomAhead(engine::Vector3 from, float yawDegrees);
  /// The heading with the most floor ahead.
  float OpenYaw(engine::Vector3 from, float facing);
  /// `wanted`, or the nearest heading that keeps clear of the edges.
  float ClearYaw(engine::Vector3 from, float wanted);
  /// The heading to carry a lifted fighter along for a throw off the edge.
  float ThrowYaw(engine::Vector3 from, float facing);
  bool GroundBelow(engine::Vector3 at);
  /// Walking `distance` from `from` along a heading keeps a hazard's margin from its reach (or gets no
  /// nearer to one it is already within).
  bool ClearOfHazards(engine::Vector3 from, float yawDegrees, float distance);
  /// The scene's floor map, made on first use as seen from where the fighter stands.
  FloorMap& Floor(engine::Vector3 standingAt);
  void Hunt(GameManager_A& gm, PlayerController_A& me);
  std::optional<engine::Vector3> NearestEdge(engine::Vector3 from);
  /// Punches an opponent in reach while no grab window is open; now and then flicks a kick at one a few
  /// metres ahead. True when it struck this frame.
  bool Strike(PlayerController_A& me);
  /// A second finger's tap, or its flick up the screen, spread over the next frames.
  void SecondFingerTap();
  void SecondFingerFlick();
  /// Sends the second finger's events that are due this frame.
  void FeedSecondFinger();
  void Press(engine::Vector2 reference);
  void Move(engine::Vector2 reference);
  void Release();
  void ReleaseIfDown();

  engine::World& world_;
  bool down_ = false;
  engine::Vector2 at_{};
  float steeredYaw_ = 1000.0f;
  int frame_ = 0;
  int nextTapFrame_ = 0;
  int nextPressFrame_ = 0;
  int nextStartTapFrame_ = 0;
  engine::Ref<engine::GameObject> reading_;
  int readingSince_ = -1;
  int nextEdgeSearchFrame_ = 0;
  int nextAimFrame_ = 0;
  float aimYaw_ = 0;
  bool releaseNextFrame_ = false;
  // The second finger's pointer events still to send, each at its frame.
  struct FingerEvent {
    int frame;
    engine::PointerInput::Type type;
    engine::Vector2 at;
  };
  std::vector<FingerEvent> secondFinger_;
  int nextKickFrame_ = 0;
  int nextPunchFrame_ = 0;
  std::optional<engine::Vector3> edge_;
  // The floor of the scene named, mapped on the first question about it.
  std::optional<FloorMap> floor_;
  std::string floorScene_;
};

}  // namespace brawl::bot
