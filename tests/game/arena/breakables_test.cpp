// The breakables frame by frame: the loose block's speed threshold, the shatter piece's 0.1 s window,
// the blast's impulses per fighter collider and its removal 2 s after it was first shown, the panels
// that break for knocked-down fighters only or for anything, and the fracture switch that ignores the
// breakables layer.

#include <vector>

#include "arena_fixture.hpp"
#include "engine/render/mesh_fracture.hpp"
#include "game/arena/BreakingPanel.hpp"
#include "game/arena/LoosePieces.hpp"
#include "game/arena/Patlama.hpp"

namespace arena_test {
namespace {

// Puts breakable props into a test world, sets them off and reads the result from their rigid
// bodies: a piece still held is kinematic, one knocked loose is not. Some tests let real bodies
// collide. Others call the collision or trigger handler directly, with a contact built by the
// fixture's helper and the striking body parked out of reach, so that speed and timing are exact.
// Frames then have to run before the outcome is read. Cases that share one world stand apart from
// each other, because objects of earlier cases are left in place.
class Breakables : public ArenaTest {
 protected:
  /// A contact as the physics reports it to the struck side.
  static Collision Contact(Collider* other, Vector3 relativeVelocity) {
    // Only these three fields are filled in; the rest of the contact keeps its defaults. A null
    // collider is accepted and gives a null body.
    Collision c;
    c.collider = other;
    c.rigidbody = other ? other->attachedRigidbody() : nullptr;
    c.relativeVelocity = relativeVelocity;
    return c;
  }
};

TEST_F(Breakables, ALooseBlockJumpsWhenABodyEntersItAtFiveMetresASecondOrMore) {
  struct Case {
    const char* name;
    float speed;
    bool body;  // the entering collider has a rigid body of its own
    bool jumps;
  } cases[] = {
      {"4.9 m/s", 4.9f, true, false},
      {"5.0 m/s", 5.0f, true, true},
      {"8 m/s", 8.0f, true, true},
      {"a collider without a body of its own", 8.0f, false, false},
  };
  float z = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is destroyed between cases, so the 10 m spacing keeps an earlier hitter or loosened
    // block out of the next measurement.
    z += 10;
    GameObject* block = Place("arena/loose_block", {0, 0.45f, z});
    auto* own = block->GetComponent<Rigidbody>();
    // Without gravity the block does not fall once it is loose, so its height afterwards shows the
    // upward kick.
    own->SetUseGravity(false);
    Rigidbody* hitter = Body("Hitter", {-1.0f, 0.45f, z}, {0.2f, 0.2f, 0.2f});
    if (!c.body) {
      // Its collider on a child with no body: it belongs to the hitter's body, but has none itself.
      GameObject* tip = world.CreateObject("Tip", &hitter->transform());
      tip->transform().SetLocalPosition({0.3f, 0, 0});
      tip->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
      // Lifts the hitter's own box 5 m clear, leaving the tip, 0.3 m ahead of the body, as the
      // only collider that can enter the block.
      hitter->GetComponent<BoxCollider>()->SetCenter({0, 5, 0});
    }
    hitter->SetVelocity({c.speed, 0, 0});
    Frames(8);
    EXPECT_EQ(!own->isKinematic(), c.jumps);
    if (c.jumps) {
      Frames(6);
      // The block starts at 0.45, so this asks for a rise of more than 0.1 m in the six extra
      // frames.
      EXPECT_GT(block->transform().position().y, 0.55f) << "knocked up";
    } else {
      EXPECT_NEAR(block->transform().position().y, 0.45f, 1e-4) << "stays put";
    }
  }
}

TEST_F(Breakables, ALooseBlockThatIsLooseAlreadyIgnoresFurtherEntries) {
  GameObject* block = Place("arena/loose_block", {0, 0.45f, 0});
  auto* own = block->GetComponent<Rigidbody>();
  own->SetUseGravity(false);
  // Parked 5 m up, the hitter never enters the block by itself; both entries are the direct
  // handler calls below.
  Rigidbody* hitter = Body("Hitter", {0, 5, 0});
  hitter->SetVelocity({6, 0, 0});
  Frames(1);
  auto* loose = block->GetComponent<Kiril>();
  loose->OnTriggerEnter(*hitter->GetComponent<Collider>());
  Frames(1);
  ASSERT_FALSE(own->isKinematic());
  // An impulse changes velocity by impulse over mass: a block of mass 2 would leave at 5 m/s.
  EXPECT_NEAR(own->velocity().y, 10 / own->mass(), 1e-3) << "an impulse of 10 up";
  // Cleared so that any second impulse would show as a speed above zero.
  own->SetVelocity({});
  // Sets the hitter's speed above the 5 m/s threshold again, so that a refusal can only come from
  // the block being loose already, not from a slow entry.
  hitter->SetVelocity({6, 0, 0});
  loose->OnTriggerEnter(*hitter->GetComponent<Collider>());
  Frames(1);
  EXPECT_NEAR(own->velocity().magnitude(), 0, 1e-4) << "no second impulse";
}

TEST_F(Breakables, AShatterPieceBreaksOnAHardContactWithinZeroPointOneSecondsOfItsFirstAndNeverAfter) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, float>> contacts;  // time after the first, relative speed
    bool breaks;
  } cases[] = {
      {"hard at once", {{0, 3.0f}}, true},
      {"just too gentle", {{0, 2.99f}}, false},
      {"gentle, then hard 0.05 s later", {{0, 1}, {0.05, 4}}, true},
      {"gentle, then hard 0.12 s later", {{0, 1}, {0.12, 4}}, false},
  };
  float z = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* piece = Place("arena/shatter_piece", {0, 0, z += 5});
    auto* own = piece->GetComponent<Rigidbody>();
    // Kept 3 m above the piece so that no real contact starts the 0.1 s window; the loop below
    // delivers the contacts.
    Rigidbody* other = Body("Other", {0, 3, z});
    Frames(1);
    double first = Time::time;
    // Runs the clock to each contact's offset before delivering it; the 1e-6 slack keeps rounding
    // from costing an extra frame. The component is looked up anew each time because it removes
    // itself: in the 0.12 s case it is already gone, so the hard contact reaches nobody and the
    // piece stays held.
    for (auto [at, speed] : c.contacts) {
      while (Time::time < first + at - 1e-6) world.Frame(kFrame);
      if (auto* shatter = piece->GetComponent<Parcala>())
        shatter->OnCollisionEnter(Contact(other->GetComponent<Collider>(), {0, 0, speed}));
    }
    while (Time::time < first + 0.15) world.Frame(kFrame);
    EXPECT_EQ(piece->GetComponent<Parcala>(), nullptr) << "removed 0.1 s after the first contact";
    EXPECT_EQ(!own->isKinematic(), c.breaks);
    EXPECT_EQ(own->velocity().magnitude() > 0.01f, c.breaks) << "kicked loose, or still held";
  }
}

TEST_F(Breakables, ABlastJerksEachFighterColliderInReachTowardsItOncePerShowingAndGoesTwoSecondsAfterTheFirst) {
  GameObject* blast = Object("Blast", {0, 1, 0});
  // Switched off before the component is added, so that the first showing is the SetActive(true)
  // below and the 2 s are counted from a known time.
  blast->SetActive(false);
  blast->AddComponent<Patlama>();
  Fighter near = MakeFighter("Near", {5, 1, 0});
  near.body->AddComponent<CapsuleCollider>()->SetRadius(0.2f);  // two colliders in reach
  Fighter far = MakeFighter("Far", {0, 1, 10.5f});
  // Only 3 m away, well within reach, so distance cannot be the reason it stays still.
  Rigidbody* prop = Body("Prop", {-3, 1, 0});
  Frames(2);

  blast->SetActive(true);
  double shown = Time::time;
  Frames(2);
  // Speed given by one impulse of 300. With a mass of 60 it would be 5 m/s, and the two colliders
  // together would give -10 along x, since the blast lies on the fighter's -x side.
  float perCollider = 300 / near.rb->mass();
  EXPECT_NEAR(near.rb->velocity().x, -2 * perCollider, 0.01f) << "one impulse of 300 per collider, towards the blast";
  EXPECT_NEAR(near.rb->velocity().y, 0, 0.01f);
  EXPECT_EQ(far.rb->velocity(), Vector3{}) << "10.5 m away: out of reach";
  EXPECT_EQ(prop->velocity(), Vector3{}) << "not a fighter";

  // Shown again a second later: it acts again, but still goes 2 s after its first showing.
  near.rb->SetVelocity({});
  // Back to 5 m and at rest, so that the second showing starts from the same conditions as the
  // first.
  near.root->transform().SetPosition({5, 1, 0});
  while (Time::time < shown + 1) world.Frame(kFrame);
  // Switching off first is what makes the next activation a new showing; no frame has to pass in
  // between.
  blast->SetActive(false);
  blast->SetActive(true);
  Frames(2);
  EXPECT_NEAR(near.rb->velocity().magnitude(), 2 * perCollider, 0.5f) << "the second showing acts too";
  // The handle turns false once its object is destroyed, which a raw pointer could not tell.
  Ref<GameObject> handle = blast;
  while (Time::time < shown + 1.95) world.Frame(kFrame);
  EXPECT_TRUE(handle) << "still there just before 2 s";
  while (Time::time < shown + 2.05) world.Frame(kFrame);
  // A countdown restarted by the second showing would end near 3 s, so the object would still
  // exist here.
  EXPECT_FALSE(handle) << "removed 2 s after the first showing";
}

TEST_F(Breakables, APanelFallsApartForAKnockedDownFighterOnlyAndAnAnyHitPanelForAnything) {
  struct Case {
    const char* name;
    const char* panel;  // template; its root holds the panel or is it
    bool anyHit;
    bool fighter, knockedDown;
    bool breaks;
  } cases[] = {
      {"a standing fighter against the glass", "arena/panel", false, true, false, false},
      {"a knocked-down fighter against the glass", "arena/panel", false, true, true, true},
      {"a prop against the glass", "arena/panel", false, false, false, false},
      {"a prop against the planks", "arena/panel_any", true, false, false, true},
  };
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = Place(c.panel, {x += 10, 0, 0}, 90);  // the panel faces +x: its left is +z
    // The glass panel is the first child of its template's root, while the any-hit panel is the
    // root itself.
    GameObject* panel = c.anyHit ? root : &root->transform().GetChild(0)->gameObject();
    ASSERT_NE(panel, nullptr);
    // The two panels carry different collider types; both arms are cast to the common base so that
    // the conditional has a single type.
    Collider* whole = c.anyHit ? static_cast<Collider*>(panel->GetComponent<BoxCollider>())
                               : static_cast<Collider*>(panel->GetComponent<MeshCollider>());
    ASSERT_NE(whole, nullptr);
    Collider* hitter;
    if (c.fighter) {
      Fighter f = MakeFighter("Thrown", {x - 2, 1, 0});
      // This flag is the only difference between the first two cases, so it alone decides whether
      // the glass breaks.
      f.record->dustu = c.knockedDown;
      hitter = f.body->GetComponent<Collider>();
    } else {
      hitter = Body("Prop", {x - 2, 1, 0})->GetComponent<Collider>();
    }
    Frames(1);
    Collision contact = Contact(hitter, {3, 0, 0});
    if (c.anyHit) panel->GetComponent<kirilma_surekli>()->OnCollisionEnter(contact);
    else panel->GetComponent<kirilma>()->OnCollisionEnter(contact);
    Frames(1);
    EXPECT_EQ(whole->isTrigger(), c.breaks) << "the whole panel stops colliding";
    // An assertion, because with no children the loop below would pass without checking anything.
    ASSERT_EQ(panel->transform().childCount(), 9);
    for (Transform* piece : panel->transform().children()) {
      auto* body = piece->gameObject().GetComponent<Rigidbody>();
      EXPECT_EQ(!body->isKinematic(), c.breaks);
      if (!c.breaks) continue;
      Vector3 v = body->velocity();
      // The panel is turned 90 degrees, so its left is world +z; a piece of mass 0.5 would move at
      // 1 m/s.
      EXPECT_NEAR(v.z, 0.5f / body->mass(), 1e-3) << "half a unit of impulse to its left";
      EXPECT_NEAR(v.x, 0, 1e-3);
    }
  }
}

TEST_F(Breakables, TheFractureSwitchIgnoresCollidersOnTheBreakablesLayer) {
  for (int layer : {19, 0}) {
    SCOPED_TRACE(layer);
    // The layer number doubles as the x position, which puts the two pillars 19 m apart.
    GameObject* pillar = Place("arena/pillar", {layer * 1.0f, 1.6f, 10});
    auto* fracture = pillar->GetComponent<MeshFracture>();
    ASSERT_NE(fracture, nullptr);
    EXPECT_FALSE(fracture->enabled()) << "switched off in the template";
    Rigidbody* visitor = Body("Visitor", {layer * 1.0f, 5, 10});
    // A kinematic visitor stays where it is put, so it meets the pillar only when moved there
    // below.
    visitor->SetIsKinematic(true);
    // Set while the visitor is still 5 m up, so that the layer is already in place when it reaches
    // the pillar.
    visitor->gameObject().layer = layer;
    Frames(2);
    visitor->transform().SetPosition({layer * 1.0f + 0.7f, 1, 10});
    Frames(3);
    bool breaks = layer != 19;
    EXPECT_EQ(fracture->enabled(), breaks);
    EXPECT_EQ(fracture->broken(), breaks);
    // A broken pillar has one piece object per cell; an untouched one has none at all.
    EXPECT_EQ(fracture->pieceObjects().size(), breaks ? fracture->cellCount() : 0u);
  }
}

}  // namespace
}  // namespace arena_test
