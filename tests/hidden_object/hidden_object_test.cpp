// The hidden-object rooms, searched with real taps on a stepped clock.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/particle/particle_emitter.h"
#include "engine/platform/files.h"
#include "engine/platform/random.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "games/hidden_object/hidden_object.h"
#include "overlay/hand_indication.h"
#include "overlay/setting_panel.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/picture_pixels.h"
#include "tests/overlay/overlay_fixture.h"
#include "tests/support/touch.h"

namespace {

using ff::Director;
using ff::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kSlots = HiddenObject::kPanelSlots;
using Panel = std::array<int, kSlots>;  // the object shown on each slot, 0 for none

// Where the child sees the panel's slots (layer points).
constexpr Vec2 kSlot[kSlots] = {{79, 60},  {219, 60}, {359, 60}, {499, 60},
                                {639, 60}, {779, 60}, {919, 60}};
// The panel has grown and every icon has popped in.
constexpr double kPanelReady = 1.8;
// A replacement icon has grown in after a find.
constexpr double kIconReady = 0.85;

Vec2 worldOf(const ff::Node* node) {
  return node->parent()->convertToWorldSpace(node->position());
}

class HiddenObjectTest : public GameTest {
 protected:
  // A game after the launch has classified the device (narrow: squeezed to 0.8).
  HiddenObject* start(int level, bool freshClock = true) {
    if (freshClock) Director::shared().reset();
    isIphon5 = true;
    i5Width = 130;
    isHiddenLevelScrenn = true;  // as the level selection leaves it
    whichHiddenObject = level;
    events.clear();
    run(HiddenObject::createScene());
    game = static_cast<HiddenObject*>(Director::shared().runningScene()->children()[0].get());
    return game;
  }

  // A game whose first seven wanted objects please `panelHolds`, found by
  // trying seeds in turn (on one clock, so pictures load once), then started
  // afresh with that seed.
  template <class Pred>
  HiddenObject* startWithPanel(int level, Pred panelHolds) {
    for (uint32_t seed = 1;; ++seed) {
      ff::seedRandom(seed);
      start(level, false);
      std::vector<int> panel = loggedWanted();
      panel.resize(kSlots);
      if (panelHolds(panel)) {
        ff::seedRandom(seed);
        return start(level);
      }
    }
  }
  static bool holds(const std::vector<int>& panel, int object) {
    return std::find(panel.begin(), panel.end(), object) != panel.end();
  }

  // The wanted list as the game logs it when it draws.
  std::vector<int> loggedWanted() const {
    std::vector<int> out;
    for (const auto& e : events.named("log")) {
      const std::string text = e.value("text", "");
      if (text.starts_with("random_no ")) out.push_back(std::stoi(text.substr(10)));
    }
    return out;
  }

  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : events.named("sound")) out.push_back(e["file"]);
    return out;
  }

  // What the child sees in the panel: a grown, wanted icon on each slot.
  Panel panel() const {
    Panel shown{};
    for (int s = 0; s < kSlots; ++s) {
      for (int object = 1; object <= game->itemCount; ++object) {
        const ff::Sprite* icon = game->panelIcons[object];
        if (icon->position() == kSlot[s] && icon->scaleX() > 0.99f &&
            icon->tag() == HiddenObject::kWanted) {
          shown[s] = object;
        }
      }
    }
    return shown;
  }

  void tapObject(int object) { ff::test::tap(worldOf(game->roomObjects[object])); }

  // The ring: where it points, or nothing while it is parked.
  bool ringShown() const {
    const ff::Sprite* ring = hand_HiddenObject->ring();
    return ring->position() != kParking && ring->opacity() > 0;
  }
  Vec2 ringAt() const { return hand_HiddenObject->ring()->position(); }

  int lowestWanted() const {
    for (int object = 1; object <= game->itemCount; ++object) {
      if (game->roomObjects[object]->tag() == HiddenObject::kWanted) return object;
    }
    return 0;
  }

  ff::ParticleEmitter* fallingStars() const {
    for (const auto& child : game->children()) {
      auto* emitter = dynamic_cast<ff::ParticleEmitter*>(child.get());
      if (emitter && emitter->plist() == "fallingstar.plist") return emitter;
    }
    return nullptr;
  }

  HiddenObject* game = nullptr;
};

struct Room {
  int level;   // as stored by the level selection
  int played;  // the room it plays
  int objects;
};

class EveryRoom : public HiddenObjectTest, public ::testing::WithParamInterface<Room> {};

TEST_P(EveryRoom, FifteenDifferentObjectsAreWantedAndSevenPopIntoTheGrowingPanel) {
  const Room room = GetParam();
  start(room.level);
  EXPECT_EQ(whichHiddenObject, room.played);
  EXPECT_EQ(game->itemCount, room.objects);
  EXPECT_EQ(game->room->pictureName(), "chrm_HOItem" + std::to_string(room.played) + "_Bg1.png");
  EXPECT_EQ(game->roomObjects[room.objects]->pictureName(),
            "chrm_HOPnl" + std::to_string(room.played) + "_ItemUse" + std::to_string(room.objects) +
                ".png");
  EXPECT_EQ(game->panelIcons[1]->pictureName(),
            "chrm_HOPnl" + std::to_string(room.played) + "_Item1.png");
  EXPECT_EQ(how_open, 1);

  const std::vector<int> wanted = loggedWanted();
  ASSERT_EQ(wanted.size(), 15u);
  EXPECT_EQ(std::set<int>(wanted.begin(), wanted.end()).size(), 15u);
  for (int w : wanted) {
    EXPECT_GE(w, 1);
    EXPECT_LE(w, room.objects);
  }
  std::vector<std::string> entries;
  for (const auto& e : events.named("log")) {
    if (e["text"].get<std::string>().starts_with("Panel Object")) entries.push_back(e["text"]);
  }
  ASSERT_EQ(entries.size(), 7u);
  for (int j = 1; j <= kSlots; ++j) {
    EXPECT_EQ(entries[j - 1],
              "Panel Object " + std::to_string(j) + " of Random " + std::to_string(wanted[j - 1]));
  }
  // Only the seven in the panel can be found.
  for (int object = 1; object <= room.objects; ++object) {
    const bool shown =
        std::find(wanted.begin(), wanted.begin() + kSlots, object) != wanted.begin() + kSlots;
    EXPECT_EQ(game->roomObjects[object]->tag(), shown ? HiddenObject::kWanted : 0) << object;
    EXPECT_EQ(game->panelIcons[object]->tag(), shown ? HiddenObject::kWanted : 0) << object;
    EXPECT_EQ(game->roomObjects[object]->opacity(), 255);
  }

  EXPECT_THAT(sounds(), ElementsAre("Panel Entry.mp3"));
  EXPECT_EQ(game->bottomPanel->position(), Vec2(512, 65));
  EXPECT_LT(game->bottomPanel->scaleY(), 0.2f) << "one frame into its growth";
  // Icon j waits j * 0.2 s on its slot, then grows in 0.3 s.
  for (int j = 1; j <= kSlots; ++j) {
    const ff::Sprite* icon = game->panelIcons[wanted[j - 1]];
    EXPECT_EQ(icon->position(), kSlot[j - 1]) << j;
    stepTo(0.2 * j - 0.01);
    EXPECT_EQ(icon->scaleX(), 0.0f) << j;
    if (j > 1) {
      const float before = game->panelIcons[wanted[j - 2]]->scaleX();
      EXPECT_GT(before, 0.0f) << j - 1;
      EXPECT_LT(before, 1.0f) << j - 1;
    }
  }
  stepTo(0.2 * kSlots + 0.31);
  EXPECT_FLOAT_EQ(game->bottomPanel->scaleY(), 1.0f);
  EXPECT_THAT(panel(), ElementsAre(wanted[0], wanted[1], wanted[2], wanted[3], wanted[4], wanted[5],
                                   wanted[6]));
}

// A search to the end: each find frees its slot for the next wanted object,
// the ring comes 10 s later at the lowest-numbered wanted object, and the
// room completes once, a second after the fifteenth find.
TEST_P(EveryRoom, PlayedToTheEndWithTheRingBeforeEveryFind) {
  const Room room = GetParam();
  start(room.level);
  const std::vector<int> wanted = loggedWanted();
  stepTo(kPanelReady);
  Panel expected{};
  std::copy(wanted.begin(), wanted.begin() + kSlots, expected.begin());
  size_t next = kSlots;

  stepTo(3.95);
  EXPECT_FALSE(ringShown()) << "the first hint comes after 4 s";
  stepTo(4.1);
  for (int find = 1; find <= 15; ++find) {
    SCOPED_TRACE("find " + std::to_string(find));
    ASSERT_TRUE(ringShown());
    EXPECT_EQ(ringAt(), game->roomObjects[lowestWanted()]->position());
    EXPECT_EQ(lowestWanted(), *std::min_element(expected.begin(), expected.end(), [](int a, int b) {
                return a != 0 && (b == 0 || a < b);
              }));

    // Slots in a mixed order, so the ring's object is often not the one found.
    std::vector<int> filled;
    for (int s = 0; s < kSlots; ++s) {
      if (expected[s]) filled.push_back(s);
    }
    const int slot = filled[static_cast<size_t>(find * 3) % filled.size()];
    const int object = expected[slot];
    const size_t sparkles = game->findSparkle->restarts();
    tapObject(object);
    EXPECT_FALSE(ringShown()) << "a find hides the ring";
    EXPECT_EQ(game->foundCount, find);
    EXPECT_EQ(game->findSparkle->restarts(), sparkles + 1);
    EXPECT_EQ(game->findSparkle->position(), game->roomObjects[object]->position());
    EXPECT_EQ(played("tool_particle.mp3").size(), static_cast<size_t>(find));
    expected[slot] = next < wanted.size() ? wanted[next++] : 0;

    step(kIconReady);
    EXPECT_EQ(panel(), expected);
    EXPECT_EQ(game->roomObjects[object]->opacity(), 0) << "it fades out in the room";

    // Found once only: the same spot again is silent and counts nothing.
    tapObject(object);
    EXPECT_EQ(game->foundCount, find);
    EXPECT_EQ(played("tool_particle.mp3").size(), static_cast<size_t>(find));
    if (find == 15) break;
    step(10.0 - kIconReady - 0.1);
    EXPECT_EQ(game->panelIcons[object]->position(), kParking);
    EXPECT_FALSE(ringShown()) << "the ring waits 10 s after a find";
    step(0.2);
  }

  EXPECT_EQ(panel(), Panel{});
  EXPECT_TRUE(played("ending particle.mp3").empty());
  const double last = played("tool_particle.mp3").back();
  step(0.3);
  ASSERT_EQ(played("ending particle.mp3").size(), 1u);
  EXPECT_NEAR(played("ending particle.mp3")[0] - last, 1.0, 1e-6);
  EXPECT_THAT(played("Panel Exit.mp3"), ElementsAre(played("ending particle.mp3")[0]));
  ASSERT_NE(fallingStars(), nullptr);
  EXPECT_EQ(fallingStars()->position(), Vec2(512, 512));
  EXPECT_EQ(fallingStars()->localZOrder(), 3);
  step(0.3);
  EXPECT_EQ(game->bottomPanel->scaleY(), 0.0f) << "the panel folds away";
  // The overlay's completion signal: its level button pulses.
  EXPECT_GT(overlay_test::findPicture(game->overlay(), "Btn_Menu.png")->numberOfRunningActions(),
            0u);

  step(30);
  EXPECT_FALSE(ringShown()) << "no hint after the last find";
  EXPECT_EQ(played("ending particle.mp3").size(), 1u);
  EXPECT_EQ(game->foundCount, 15);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryRoom,
                         ::testing::Values(Room{1, 1, 24}, Room{2, 2, 31}, Room{3, 3, 23},
                                           Room{0, 1, 24}, Room{4, 1, 24}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// CIE L*a*b* of a straight sRGB pixel, for telling how different two colours look.
struct Lab {
  double l, a, b;
};
Lab lab(const uint8_t* rgb) {
  double c[3];
  for (int i = 0; i < 3; ++i) {
    const double v = rgb[i] / 255.0;
    c[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  const double xyz[3] = {(0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047,
                         0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2],
                         (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883};
  double f[3];
  for (int i = 0; i < 3; ++i) {
    f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}
double difference(Lab p, Lab q) {
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// The straight pixel of `image` under layer point p, for a sprite with box `box`.
const uint8_t* pixelAt(const ff::Image& image, const ff::Rect& box, Vec2 p) {
  const int x = static_cast<int>((p.x - box.origin.x) / box.size.width * image.width);
  const int y =
      static_cast<int>((box.origin.y + box.size.height - p.y) / box.size.height * image.height);
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return nullptr;
  return &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
}

struct BodyPoint {
  Vec2 at;             // layer point
  const uint8_t* rgb;  // the sprite's colour there
};

// Where a sprite's picture is solid, sampled every other layer point.
std::vector<BodyPoint> bodyOf(const ff::Sprite* sprite, const ff::Image& picture) {
  std::vector<BodyPoint> body;
  const ff::Rect box = sprite->boundingBox();
  for (float y = box.origin.y + 0.5f; y < box.origin.y + box.size.height; y += 2) {
    for (float x = box.origin.x + 0.5f; x < box.origin.x + box.size.width; x += 2) {
      const uint8_t* own = pixelAt(picture, box, {x, y});
      if (own && own[3] >= 230) body.push_back({{x, y}, own});
    }
  }
  return body;
}

ff::Image pictureOf(const ff::Sprite* sprite) {
  return ff::loadImageFile(ff::files().fullPath(sprite->pictureName()));
}

class EveryRoomPicture : public HiddenObjectTest, public ::testing::WithParamInterface<int> {};

// A child must see each object against the room: most of its body differs
// clearly in colour from what lies behind it (a red mitten on a red wall or a
// gingerbread man on wooden boards does not).
TEST_P(EveryRoomPicture, EachObjectStandsOutFromTheRoomBehindIt) {
  start(GetParam());
  const ff::Image room = pictureOf(game->room);
  ASSERT_FALSE(room.empty());
  const ff::Rect roomBox = game->room->boundingBox();
  for (int object = 1; object <= game->itemCount; ++object) {
    const ff::Sprite* item = game->roomObjects[object];
    const ff::Image picture = pictureOf(item);
    const std::vector<BodyPoint> body = bodyOf(item, picture);
    ASSERT_FALSE(body.empty()) << item->pictureName();
    int standsOut = 0;
    for (const BodyPoint& p : body) {
      const uint8_t* behind = pixelAt(room, roomBox, p.at);
      if (!behind || difference(lab(p.rgb), lab(behind)) > 30) ++standsOut;
    }
    EXPECT_GE(static_cast<double>(standsOut) / static_cast<double>(body.size()), 0.7)
        << item->pictureName();
  }
}

// Each object can be tapped: on the screen, clear of the panel, its centre
// in no other object's box, and most of its body where a tap reaches it
// alone.
TEST_P(EveryRoomPicture, EachObjectCanBeTappedClearOfItsNeighboursAndThePanel) {
  start(GetParam());
  stepTo(kPanelReady);
  const ff::Rect panelBox = game->bottomPanel->boundingBox();
  const Vec2 screenLow = game->convertToNodeSpace({0, 0});
  const Vec2 screenHigh = game->convertToNodeSpace({1024, 768});
  for (int object = 1; object <= game->itemCount; ++object) {
    const ff::Sprite* item = game->roomObjects[object];
    const ff::Rect box = item->boundingBox();
    EXPECT_GE(box.origin.y, panelBox.origin.y + panelBox.size.height) << object;
    EXPECT_GE(box.origin.x, screenLow.x) << object;
    EXPECT_LE(box.origin.x + box.size.width, screenHigh.x) << object;
    EXPECT_LE(box.origin.y + box.size.height, screenHigh.y) << object;

    const ff::Image picture = pictureOf(item);
    const std::vector<BodyPoint> body = bodyOf(item, picture);
    size_t alone = 0;
    for (const BodyPoint& p : body) {
      bool shared = false;
      for (int other = 1; other <= game->itemCount; ++other) {
        shared |= other != object && game->roomObjects[other]->boundingBox().containsPoint(p.at);
      }
      alone += !shared;
    }
    EXPECT_GE(static_cast<double>(alone) / static_cast<double>(body.size()), 0.6) << object;
    for (int other = 1; other <= game->itemCount; ++other) {
      EXPECT_TRUE(other == object ||
                  !game->roomObjects[other]->boundingBox().containsPoint(item->position()))
          << object << " under " << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryRoomPicture, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(HiddenObjectTest, TapsOnUnwantedObjectsEmptySpotsAndThePanelDoNothing) {
  start(2);
  stepTo(kPanelReady);
  const std::vector<int> wanted = loggedWanted();
  events.clear();
  for (int object = 1; object <= game->itemCount; ++object) {
    if (std::find(wanted.begin(), wanted.begin() + kSlots, object) == wanted.begin() + kSlots) {
      tapObject(object);  // not wanted, or wanted later
    }
  }
  for (const Vec2& slot : kSlot) ff::test::tap(game->convertToWorldSpace(slot));
  ff::test::tap({512, 740});
  step(0.5);
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_EQ(game->foundCount, 0);
  EXPECT_EQ(game->findSparkle->restarts(), 0u);
  for (int object = 1; object <= game->itemCount; ++object) {
    EXPECT_EQ(game->roomObjects[object]->opacity(), 255) << object;
  }
  // The first hint is still on its way.
  stepTo(4.1);
  EXPECT_TRUE(ringShown());
}

TEST_F(HiddenObjectTest, AFindHappensWhereTheFingerIsLifted) {
  start(1);
  stepTo(kPanelReady);
  const std::vector<int> wanted = loggedWanted();
  const Vec2 wantedSpot = worldOf(game->roomObjects[wanted[0]]);
  const Vec2 empty{512, 740};
  ff::test::touchDown(wantedSpot);
  ff::test::touchMove(empty);
  ff::test::touchUp(empty);
  EXPECT_EQ(game->foundCount, 0);
  ff::test::touchDown(wantedSpot);
  EXPECT_EQ(game->foundCount, 0) << "not on touch down";
  ff::test::touchUp(wantedSpot);
  EXPECT_EQ(game->foundCount, 1);
  ff::test::touchDown(empty);
  ff::test::touchUp(worldOf(game->roomObjects[wanted[1]]));
  EXPECT_EQ(game->foundCount, 2);
}

TEST_F(HiddenObjectTest, AFindBeforeFourSecondsPutsTheFirstHintOffForTenSeconds) {
  start(3);
  stepTo(2.0);
  tapObject(loggedWanted()[3]);
  stepTo(4.5);
  EXPECT_FALSE(ringShown());
  stepTo(11.9);
  EXPECT_FALSE(ringShown());
  stepTo(12.1);
  EXPECT_TRUE(ringShown());
  EXPECT_EQ(ringAt(), game->roomObjects[lowestWanted()]->position());
}

TEST_F(HiddenObjectTest, TheRingKeepsPointingUntilTheNextFind) {
  start(1);
  stepTo(60);
  ASSERT_TRUE(ringShown());
  EXPECT_EQ(ringAt(), game->roomObjects[lowestWanted()]->position());
}

// Icons leave and arrive on their own clocks: the found one shrinks in 0.2 s
// and is parked a second later; the newcomer waits 0.3 s and grows to
// scale 1 in 0.5 s, and can be found at once.
TEST_F(HiddenObjectTest, TheNextWantedIconTakesTheFreedSlot) {
  start(1);
  stepTo(kPanelReady);
  const std::vector<int> wanted = loggedWanted();
  ff::Sprite* leaving = game->panelIcons[wanted[2]];
  ff::Sprite* coming = game->panelIcons[wanted[7]];
  EXPECT_EQ(coming->position(), kParking);
  EXPECT_EQ(game->roomObjects[wanted[7]]->tag(), 0);
  tapObject(wanted[2]);
  EXPECT_EQ(coming->position(), kSlot[2]);
  EXPECT_EQ(game->roomObjects[wanted[7]]->tag(), HiddenObject::kWanted);
  EXPECT_EQ(game->nextWanted, 8);
  step(0.2);
  EXPECT_EQ(leaving->scaleX(), 0.0f);
  EXPECT_EQ(leaving->position(), kSlot[2]);
  EXPECT_EQ(coming->scaleX(), 0.0f);
  step(0.6);
  EXPECT_FLOAT_EQ(coming->scaleX(), 1.0f);
  step(0.45);
  EXPECT_EQ(leaving->position(), kParking);
  // The newcomer is wanted before its icon has grown.
  tapObject(wanted[3]);
  tapObject(wanted[8]);
  EXPECT_EQ(game->foundCount, 3);
}

// In the living room objects 2 and 12 overlap in a strip 10 points wide:
// where 12's picture shows, a tap is on 12 (and finds it only if it is
// wanted); where only 2's transparent margin reaches, over neither picture,
// the margin still finds 2.
TEST_F(HiddenObjectTest, WhereTwoObjectsOverlapTheOneUnderTheFingerIsFound) {
  const Vec2 strip{737, 592};
  struct Case {
    bool twoWanted, twelveWanted;
    int foundOnTwelve;  // 0: nothing
    int foundOnMargin;
  };
  for (const Case c :
       {Case{true, true, 12, 2}, Case{false, true, 12, 0}, Case{true, false, 0, 2}}) {
    for (const bool onMargin : {false, true}) {
      startWithPanel(1, [&](const std::vector<int>& panel) {
        return holds(panel, 2) == c.twoWanted && holds(panel, 12) == c.twelveWanted;
      });
      SCOPED_TRACE("2 wanted " + std::to_string(c.twoWanted) + ", 12 wanted " +
                   std::to_string(c.twelveWanted) + (onMargin ? ", on 2's margin" : ", on 12"));
      const ff::Sprite* two = game->roomObjects[2];
      const ff::Sprite* twelve = game->roomObjects[12];
      ASSERT_TRUE(two->boundingBox().containsPoint(strip));
      ASSERT_TRUE(twelve->boundingBox().containsPoint(strip));
      ASSERT_TRUE(pictureShowsAt(*twelve, strip) && !pictureShowsAt(*two, strip));
      std::optional<Vec2> margin;
      const ff::Rect box = two->boundingBox();
      for (float y = box.minY() + 0.5f; y < box.maxY() && !margin; y += 2) {
        for (float x = box.minX() + 0.5f; x < box.maxX() && !margin; x += 2) {
          bool anyShows = false;
          for (int object = 1; object <= game->itemCount; ++object) {
            anyShows = anyShows || pictureShowsAt(*game->roomObjects[object], {x, y});
          }
          if (!anyShows) margin = Vec2{x, y};
        }
      }
      ASSERT_TRUE(margin);
      ff::test::tap(game->convertToWorldSpace(onMargin ? *margin : strip));
      const int found = onMargin ? c.foundOnMargin : c.foundOnTwelve;
      EXPECT_EQ(game->foundCount, found ? 1 : 0);
      if (found) {
        EXPECT_EQ(game->roomObjects[found]->tag(), 0);
        EXPECT_EQ(game->findSparkle->position(), game->roomObjects[found]->position());
      }
    }
  }
}

TEST_F(HiddenObjectTest, TheSameSeedDrawsTheSameFifteenAndEachNewGameOthers) {
  auto drawn = [this](uint32_t seed) {
    if (seed) ff::seedRandom(seed);
    start(2);
    return loggedWanted();
  };
  const std::vector<int> first = drawn(99);
  EXPECT_EQ(drawn(99), first);
  EXPECT_NE(drawn(100), first);
  // Without a new seed the next game is another game.
  const std::vector<int> again = drawn(0);
  EXPECT_NE(drawn(0), again);
}

TEST_F(HiddenObjectTest, OnANarrowDeviceTheRoomIsSqueezedAndTheOverlayIsNot) {
  start(1);
  EXPECT_FLOAT_EQ(game->scaleX(), 0.8f);
  EXPECT_EQ(game->overlay()->position(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(game->overlay()->scaleX(), 1.25f);
  EXPECT_EQ(game->overlay()->localZOrder(), 1000);
  EXPECT_EQ(hand_HiddenObject->localZOrder(), 100);
  // The room still fills the screen.
  const ff::Rect box = game->room->boundingBox();
  EXPECT_NEAR(worldOf(game->room).x - box.size.width * 0.4f, 0, 1);
  EXPECT_NEAR(worldOf(game->room).x + box.size.width * 0.4f, 1024, 1);

  Director::shared().reset();
  resetGameState();  // before the launch: not narrow
  whichHiddenObject = 1;
  run(HiddenObject::createScene());
  game = static_cast<HiddenObject*>(Director::shared().runningScene()->children()[0].get());
  EXPECT_FLOAT_EQ(game->scaleX(), 1.0f);
  EXPECT_EQ(game->overlay()->position(), Vec2(0, 0));
}

// The popup asks a question over the whole room: a tap anywhere, even beside
// its picture at the right edge of the squeezed room, finds nothing.
TEST_F(HiddenObjectTest, NothingIsFoundWhileTheExitPopupIsOpen) {
  // The snow globe (19) stands beside the popup's picture.
  startWithPanel(1, [](const std::vector<int>& panel) { return holds(panel, 19); });
  stepTo(kPanelReady);
  stepTo(2.1);
  ff::test::pressBack();
  step(0.5);
  ASSERT_TRUE(isExitPopupVisible);
  tapObject(19);
  EXPECT_EQ(game->foundCount, 0);
  ff::test::pressBack();
  step(0.5);
  tapObject(19);
  EXPECT_EQ(game->foundCount, 1);
}

}  // namespace
