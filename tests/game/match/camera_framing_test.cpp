// The match camera's shots as geometry: the chase shot puts the player low on the screen and keeps the
// fighters it frames inside the band the interface leaves free, backing off or moving sideways only as
// far as it must; the win shot stands the winner between the end panel's card and its button.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/match/Kamera_A_framing.hpp"

using camera_framing::ChasePosition;
using camera_framing::ChaseSettings;
using camera_framing::Project;
using camera_framing::View;
using camera_framing::WinPosition;
using engine::Quaternion;
using engine::Vector3;

namespace {

View Looking(float pitch, float fov = 34.0f) {
  View v;
  v.rotation = Quaternion::Euler(pitch, 0, 0);
  v.fieldOfView = fov;
  return v;
}

bool InBand(const View& view, Vector3 from, Vector3 p, const ChaseSettings& s) {
  for (Vector3 q : {p, p + Vector3::up() * s.bodyHeight}) {
    auto sp = Project(view, from, q);
    if (!sp.inFront || sp.x < -s.sideLimit - 1e-3f || sp.x > s.sideLimit + 1e-3f || sp.height < s.lowest - 1e-3f ||
        sp.height > s.highest + 1e-3f)
      return false;
  }
  return true;
}

TEST(CameraFraming, TheChaseShotKeepsThePlayerLowAndItsOpponentsInTheFreeBand) {
  const ChaseSettings s;
  const Vector3 player{3, 0.95f, -2};
  struct Case {
    const char* name;
    float pitch;
    std::vector<Vector3> framed;  // nearest first
    float distance;               // from the player along the view when the shot must be that one
    std::vector<bool> inView;
  } cases[] = {
      {"alone: as close as allowed", 52, {}, s.nearDistance, {}},
      {"an opponent just ahead fits the close shot", 52, {player + Vector3(1, 0, 4)}, s.nearDistance, {true}},
      {"a steeper look, the same rule", 68, {player + Vector3(-1, 0, 3)}, s.nearDistance, {true}},
      {"one to the side: backs off or moves over", 52, {player + Vector3(3.5f, 0, 1)}, -1, {true}},
      {"one ahead, one behind", 52, {player + Vector3(-2, 0, 5), player + Vector3(1.5f, 0, -1.5f)}, -1, {true, true}},
      {"the second cannot be had with the first: it is given up",
       52, {player + Vector3(-2.5f, 0, 4), player + Vector3(3.5f, 0, 15)}, -1, {true, false}},
      {"out of any reach: the close, centred shot", 52, {player + Vector3(0, 0, 60)}, s.nearDistance, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View view = Looking(c.pitch);
    Vector3 from = ChasePosition(view, player, c.framed, s);
    auto p = Project(view, from, player);
    ASSERT_TRUE(p.inFront);
    EXPECT_NEAR(p.height, s.playerHeight, 1e-3f) << "the player in the lower third";
    float away = (player - from).magnitude();
    if (c.distance > 0) EXPECT_NEAR(away, c.distance, 1e-2f);
    else EXPECT_TRUE(away > s.nearDistance + 0.1f || std::fabs(p.x) > 0.1f) << "had to back off or move over";
    EXPECT_LE(away, s.farDistance + 1e-2f);
    for (size_t i = 0; i < c.framed.size(); ++i) EXPECT_EQ(InBand(view, from, c.framed[i], s), c.inView[i]) << i;
  }
}

TEST(CameraFraming, TheWinShotPutsTheWinnersFeetAndHeadOnTheBandsEdges) {
  struct Case {
    float pitch, fov, bottom, top, height;
  } cases[] = {{22, 34, 0.22f, 0.54f, 2.3f}, {0, 34, 0.3f, 0.7f, 2.0f}, {35, 50, 0.1f, 0.5f, 2.3f}};
  const Vector3 feet{-4, 0, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    View view = Looking(c.pitch, c.fov);
    Vector3 from = WinPosition(view, feet, c.height, c.bottom, c.top);
    auto low = Project(view, from, feet), high = Project(view, from, feet + Vector3::up() * c.height);
    ASSERT_TRUE(low.inFront && high.inFront);
    EXPECT_NEAR(low.height, c.bottom, 1e-3f);
    EXPECT_NEAR(high.height, c.top, 1e-3f);
    EXPECT_NEAR(low.x, 0.0f, 1e-3f);
  }
}

}  // namespace
