// Bombs: the "Bomb" move's bombs land at their perimeter angles (either direction) and drift on
// in the same direction, are harmless while travelling and hurt once landed, and choose their
// cues by active time; array bombs are carried to the safe zone or left to blow; a sticky bomb
// closes on the ship, counts down and is defused by its help ship.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "enemies/bombs/ArrayBomb.h"
#include "enemies/bombs/ArrayBombBlast.h"
#include "enemies/bombs/ArrayOfBombsController.h"
#include "enemies/bombs/AttackSceneKit.h"
#include "enemies/bombs/Bomb.h"
#include "enemies/bombs/BombController.h"
#include "enemies/bombs/HelpShip.h"
#include "enemies/bombs/StickyBomb.h"
#include "platform/core/Template.h"
#include "player/PlayerMovementClassic.h"

namespace rr::test {
namespace {

// Builds one "Bomb" move for tick 0 as a bare JSON object; the caller adds the brackets of the
// array. TravelMin and TravelMax get the same number, so the travel range has one value and a test
// can compare the result with it.
std::string BombMove(float start, float travel, bool drift, int count, float travelTime = 1) {
  return "{\"Tick\": 0, \"Type\": \"Bomb\", \"BombCount\": " + std::to_string(count) +
         ", \"StartAngle\": " + std::to_string(start) + ", \"TravelMin\": " + std::to_string(travel) +
         ", \"TravelMax\": " + std::to_string(travel) + ", \"TravelTime\": " + std::to_string(travelTime) +
         ", \"Drift\": " + (drift ? "true" : "false") + "}";
}

using BombsTest = AttackSceneTest;

TEST_F(BombsTest, BombsLandAtTheirPerimeterAnglesAndDriftOnInTheSameDirection) {
  struct Case {
    float start, travel;
    bool drift;
  };
  // The rows cover forward travel without and with drift, backward travel at negative angles, and
  // no travel at all. The two rows that start at 90 differ only in drift, so drift must be part of
  // the match further down.
  const Case cases[] = {{90, 20, false}, {90, 20, true}, {-45, -30, true}, {10, 0, true}};
  std::string moves = "[";
  // The string begins as "[" with size 1, so the first move gets no comma and each later one does.
  for (const Case& c : cases) moves += (moves.size() > 1 ? ", " : "") + BombMove(c.start, c.travel, c.drift, 2);
  Play({moves + "]"});
  Frames(6);  // every controller woken (one a frame) and its bombs started
  std::vector<Bomb*> bombs = All<Bomb>();
  // Four moves of two bombs each.
  ASSERT_EQ(bombs.size(), 8u);

  // What each bomb was told, read back before it moves on.
  struct Seen {
    // The angles and the drift flag are copied from the bomb; the two flags below are set by the
    // frame loop when it sees the bomb land and end its drift.
    float start, end, driftEnd;
    bool drift;
    bool landedAtEnd = false, reachedDriftEnd = false;
  };
  // The raw address serves as the key and stays usable as one after the bomb is freed, but it may
  // be followed only while the Ref in `live` still holds.
  std::map<Bomb*, Seen> seen;
  std::map<Bomb*, Ref<Bomb>> live;  // null once a bomb is freed
  for (Bomb* b : bombs) {
    seen[b] = {b->startAngle, b->endAngle, b->driftEndAngle, b->drift};
    live[b] = b;
  }
  for (auto& [b, s] : seen) {
    // Each bomb starts up to START_SPREAD away from its move's angle, so it is matched to its row
    // by nearness and by the drift flag.
    const Case* c = nullptr;
    for (const Case& k : cases)
      if (k.drift == s.drift && std::fabs(s.start - k.start) <= Bomb::START_SPREAD) c = &k;
    ASSERT_NE(c, nullptr) << "a bomb starting at " << s.start;
    EXPECT_NEAR(s.end - s.start, c->travel, 1e-4f);
    // The stretch beyond the landing angle, signed like the travel. With travel -30 and a drift
    // end 10 degrees further on, extra is -10 and sign is -1, so the checked length is 10. Bombs
    // that do not drift are checked too, so they must carry a drift end as well.
    float extra = s.driftEnd - s.end;
    float sign = c->travel >= 0 ? 1.0f : -1.0f;  // a travel of 0 drifts forward
    EXPECT_GE(extra * sign, BombController::DRIFT_MIN - 1e-3f) << "start " << s.start;
    EXPECT_LE(extra * sign, BombController::DRIFT_MAX + 1e-3f);
    EXPECT_NEAR(extra, std::round(extra), 1e-3f) << "a whole number of degrees";
  }

  // Frame by frame: a landing bomb sits on its end angle; a drifting one moves toward its drift
  // end and finishes there; none is dangerous while travelling.
  std::map<Bomb*, float> lastAngle;
  // 120 frames are 7.5 s of game time.
  for (int frame = 0; frame < 120; ++frame) {
    // The states are noted before the frame, so a change made within it shows: Travel before and
    // Drift after means the bomb landed in this very frame.
    std::map<Bomb*, Bomb::BombState> before;
    for (auto& [b, s] : seen)
      if (live[b] && !b->isBeingDestroyed()) before[b] = b->bombState();
    world.Frame();
    for (auto& [b, state] : before) {
      // The frame just run may have freed the bomb, so it is checked again before it is followed.
      if (!live[b] || b->isBeingDestroyed()) continue;
      Seen& s = seen[b];
      Vector3 at = b->transform().position();
      if (state == Bomb::BombState::Travel) {
        // The state is the one from before the frame, so the collider must still be off in the
        // landing frame itself.
        EXPECT_FALSE(b->gameObject().GetComponent<Collider2D>()->enabled()) << "harmless while travelling";
        // Every bomb enters the Drift state on landing, even one told not to drift; it then stays
        // where it is.
        if (b->bombState() == Bomb::BombState::Drift) {
          s.landedAtEnd = true;
          EXPECT_EQ(b->currentAngle(), s.end);
          ExpectNear(at, {boss->GetPositionAngle(s.end, 1).x, boss->GetPositionAngle(s.end, 1).y});
        }
      } else if (state == Bomb::BombState::Drift && s.drift) {
        float a = b->currentAngle();
        // Only the sign of this matters. A step of -1 toward a drift end 10 degrees lower gives -1
        // * -10 = 10, so one check serves both directions, and a frame without movement passes as
        // well.
        float towards = s.driftEnd - s.end;
        if (lastAngle.count(b)) {
          EXPECT_GE((a - lastAngle[b]) * towards, 0) << "drifts one way";
        }
        lastAngle[b] = a;
        if (b->bombState() != Bomb::BombState::Drift) {
          s.reachedDriftEnd = true;
          EXPECT_EQ(a, s.driftEnd);
          EXPECT_FALSE(b->gameObject().GetComponent<Collider2D>()->enabled()) << "off when the drift ends";
        }
      }
    }
  }
  // For a bomb that does not drift, reachedDriftEnd is never set, so comparing it with the drift
  // flag covers both kinds.
  for (auto& [b, s] : seen) {
    EXPECT_TRUE(s.landedAtEnd) << "bomb from " << s.start;
    EXPECT_EQ(s.reachedDriftEnd, s.drift) << "bomb from " << s.start;
  }
  Frames(20);
  EXPECT_TRUE(All<Bomb>().empty()) << "every bomb vanished";
  EXPECT_TRUE(All<BombController>().empty()) << "the controller goes with its last bomb";
}

TEST_F(BombsTest, ALandedBombHurtsTheShipOnceAndShrinksAway) {
  // The ship waits at 110 degrees, which is the start of 90 plus the travel of 20, so the bomb
  // comes down on it to within the start spread.
  MakeShip(boss->GetPositionAngle(110, 1));
  Play({"[" + BombMove(90, 20, false, 1) + "]"});
  FramesUntil([&] { return !All<Bomb>().empty(); });
  Bomb* bomb = All<Bomb>()[0];
  int frames = FramesUntil([&] { return bomb->bombState() != Bomb::BombState::Travel; });
  EXPECT_EQ(frames, 15) << "one second of travel: 16 frames, the first one the frame it was made in";
  EXPECT_EQ(hp->hp, 3) << "it passed the ship's side harmlessly";
  Frames(2);  // 0.125 s
  EXPECT_EQ(hp->hp, 3) << "not before collisionActivationDelay";
  // The hit falls in the third frame after the landing was seen, 0.1875 s on.
  Frames(1);
  EXPECT_EQ(hp->hp, 2);
  EXPECT_TRUE(bomb->hasBeenHit());
  // The bomb is gone after these 0.3125 s, so from here the raw pointer must not be used.
  Frames(5);
  EXPECT_TRUE(All<Bomb>().empty());
  EXPECT_EQ(hp->hp, 2) << "one hit only";
}

TEST_F(BombsTest, TheActiveCueAndTheAnticipationFollowTheActiveTime) {
  // Times below 1.5 share the cue of 1.5.
  EXPECT_EQ(Bomb::ActiveCue(1.0f), "SFX_KAV_BombActive(1.5)_01");
  EXPECT_EQ(Bomb::ActiveCue(1.5f), "SFX_KAV_BombActive(1.5)_01");
  EXPECT_EQ(Bomb::ActiveCue(2.5f), "SFX_KAV_BombActive(2.5)_01");
  EXPECT_EQ(Bomb::ActiveCue(3.0f), "SFX_KAV_BombActive(3)_01");

  // Active time 3 and travel 1: 2.25 s are never reached while travelling; 1.5 and travel 1:
  // 0.75 s are.
  for (float activeTime : {3.0f, 1.5f}) {
    // The bomb comes straight from its template with no controller, so the values a controller
    // would hand it are filled in by hand before its first frame.
    GameObject* o = Instantiate(*Templates::Find("Bomb"), nullptr);
    Bomb* b = o->GetComponent<Bomb>();
    b->_activeTime = activeTime;
    b->attachedEnemy = boss;
    b->startAngle = 0;
    b->endAngle = 10;
    b->travelTime = 1;
    FramesUntil([&] { return b->bombState() != Bomb::BombState::Travel; });
    EXPECT_EQ(b->anticipationPlayed(), activeTime == 1.5f) << "active time " << activeTime;
  }
}

// Spawn fills a, b and zone with raw pointers. Once a bomb may have blown or been defused, the
// tests go through a Ref or All<ArrayBomb>() instead.
class ArrayBombsTest : public AttackSceneTest {
 protected:
  // Two array bombs and the safe zone, moved apart to known places.
  void Spawn(float timeToExplode) {
    // The ship is parked away from the three places set below, so nothing is picked up before a
    // test moves it.
    MakeShip({20, 20, 0});
    Play({"[{\"Tick\": 0, \"Type\": \"ArrayOfBombs\", \"BombCount\": 2, \"BombStartSize\": 1, \"GrowthSpeed\": 0.5, "
          "\"TimeToExplode\": " +
          std::to_string(timeToExplode) + "}]"});
    Frames(2);
    auto controllers = All<ArrayOfBombsController>();
    ASSERT_EQ(controllers.size(), 1u);
    ArrayOfBombsController* c = controllers[0];
    ASSERT_EQ(c->bombs.size(), 2u);
    for (Ref<GameObject>& b : c->bombs) {
      EXPECT_EQ(b->parent(), nullptr) << "at the scene's top level";
      EXPECT_NEAR(b->transform().position().magnitude(), 0, 10) << "on the outline";
    }
    a = c->bombs[0]->GetComponent<ArrayBomb>();
    b = c->bombs[1]->GetComponent<ArrayBomb>();
    // The safe zone is the controller's first child.
    zone = &c->transform().GetChild(0)->gameObject();
    EXPECT_EQ(zone->tag(), "ArrayBombSafeZone");
    a->transform().SetPosition({10, 0, 0});
    b->transform().SetPosition({-10, 0, 0});
    zone->transform().SetPosition({0, 10, 0});
  }
  // Puts the ship down and runs one frame, enough for it to touch what lies there. A carried bomb
  // follows later in the same frame, so its own contacts come a frame after.
  void MoveShip(Vector3 to) {
    ship->transform().SetPosition(to);
    Frames(1);
  }
  ArrayBomb* a = nullptr;
  ArrayBomb* b = nullptr;
  GameObject* zone = nullptr;
};

TEST_F(ArrayBombsTest, ABombCarriedToTheSafeZoneIsDefusedAndOneLeftBlows) {
  // Three seconds are 48 frames; the carrying below needs fewer than ten, so a bomb that vanishes
  // there was defused and did not blow.
  Spawn(3);
  MoveShip({10, 0, 0});
  EXPECT_TRUE(a->pickedUp);
  EXPECT_TRUE(inventory->HasItem());
  MoveShip({-10, 0, 0});
  EXPECT_FALSE(b->pickedUp) << "the ship already carries one";
  ExpectNear(a->transform().position(), {-10, 0});  // the carried bomb rides on the ship
  MoveShip({20, 20, 0});
  float grown = b->currentSize;
  EXPECT_GT(grown, 1.0f);
  // The scale is set before the size grows, so it lags one step of 0.5 * 0.0625 = 0.03125: at a
  // size of 1.125 the scale is 1.09375.
  EXPECT_NEAR(b->transform().localScale().x, grown - 0.5f * kAttackDt, 1e-4f) << "scale, then growth";
  Ref<ArrayBomb> carried = a;
  MoveShip({0, 10, 0});  // the bomb follows in this frame's update
  Frames(1);             // and meets the zone in the next physics step
  EXPECT_FALSE(carried) << "defused in the safe zone, long before it would blow";
  EXPECT_FALSE(inventory->HasItem());
  // The blast is the bomb's first child and stays inactive until the bomb blows.
  GameObject* blast = &b->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(blast->activeSelf());
  FramesUntil([&] { return b->deleteStarted; });
  EXPECT_TRUE(blast->activeSelf()) << "left alone, it blows";
  EXPECT_FALSE(b->isBeingDestroyed());
  Frames(8);  // 0.5 s
  EXPECT_TRUE(All<ArrayBomb>().empty());
  // The controller needs one more frame to go after its last bomb.
  Frames(1);
  EXPECT_TRUE(All<ArrayOfBombsController>().empty()) << "the safe zone goes with the last bomb";
  EXPECT_EQ(hp->hp, 3) << "the blast was far from the ship";
}

TEST_F(ArrayBombsTest, ABombThatBlowsWhileCarriedHurtsTheShipAndLeavesItsHandsFree) {
  Spawn(1);
  MoveShip({10, 0, 0});
  ASSERT_TRUE(a->pickedUp);
  FramesUntil([&] { return a->deleteStarted; });
  // The blast is switched on when the bomb blows; two more frames let it meet the ship that
  // carries it.
  Frames(2);
  EXPECT_EQ(hp->hp, 2) << "the blast on the ship";
  EXPECT_FALSE(inventory->HasItem()) << "the ship can pick up the next one";
}

using StickyBombTest = AttackSceneTest;

TEST_F(StickyBombTest, ClosesOnTheShipCountsDownAndIsDefusedByItsHelpShip) {
  MakeShip(boss->GetPositionAngle(0, 1));
  auto* movement = ship->AddComponent<PlayerMovementClassic>();
  // Matches the perimeter angle the ship was placed at. With the ship at 0, the help ship's angle
  // is also its offset from the ship, which the range check below relies on.
  movement->angle = 0;
  GameObject* o = Instantiate(*Templates::Find("StickyBomb"), nullptr);
  // Inactive while its boss and timer are filled in, so no frame runs the bomb half set up.
  o->SetActive(false);
  auto* sticky = o->GetComponent<StickyBomb>();
  sticky->attachedEnemy = boss;
  sticky->bombTimer = 3;
  o->SetActive(true);
  Frames(2);
  EXPECT_EQ(sticky->shownText(), "3");
  Vector3 from = sticky->initialPosition;
  ExpectNear(from, {0, 0});  // it starts at the boss
  int frames = FramesUntil([&] { return sticky->bombStarted; });
  EXPECT_GT(frames, 0);
  ASSERT_TRUE(sticky->helpShip());
  HelpShip* help = sticky->helpShip()->GetComponent<HelpShip>();
  float offset = std::fabs(help->angle);
  EXPECT_GE(offset, HelpShip::OFFSET_MIN);
  EXPECT_LE(offset, HelpShip::OFFSET_MAX + 1);
  EXPECT_EQ(help->dir, help->angle > 0) << "runs away from the bomb's side";
  // 16 frames of 0.0625 s make one second, so the text goes from 3 to 2.
  Frames(16);
  EXPECT_EQ(sticky->shownText(), "2") << "one second later";
  Frames(80);  // long past 5 s: stuck to the ship, the count-down over
  ExpectNear(sticky->transform().position(), {ship->transform().position().x, ship->transform().position().y});
  EXPECT_EQ(sticky->shownText(), "0");
  EXPECT_FALSE(sticky->countingDown());
  EXPECT_FALSE(sticky->isBeingDestroyed()) << "its blow-up does nothing";
  // The meeting is staged: `spawned` is cleared by hand and the help ship is set on the bomb, and
  // within two frames both are gone.
  help->spawned = false;
  help->transform().SetPosition(sticky->transform().position());
  Frames(2);
  EXPECT_TRUE(All<StickyBomb>().empty()) << "defused";
  EXPECT_TRUE(All<HelpShip>().empty());
}

}  // namespace
}  // namespace rr::test
