// Playing a cleaning room in process: real touches through the dispatcher on
// the stepped clock, with the moves a child's finger makes.
//
//   class Bedroom : public CleaningTest {};
//   TEST_F(Bedroom, Something) {
//     start<Christmas_Bedroom_Clean>();
//     step(1.1);                              // the touch lock
//     carry(game->trash[0], kBinAt, kTrashLift);
//     EXPECT_EQ(game->counter->string(), "6");
//   }
//
// Points handed to the helpers are in the game layer's own coordinates (the
// room is squeezed to 0.8); they are turned into window points before they
// reach the dispatcher.
#pragma once

#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "games/cleaning/christmas_bedroom_clean.h"
#include "games/cleaning/room_clean.h"
#include "tests/game_support/game_test.h"
#include "tests/support/touch.h"

namespace cleaning_test {

using ff::Vec2;

inline constexpr Vec2 kBinAt{946, 94};
inline constexpr Vec2 kBasketAt{155, 100};
inline constexpr float kTrashLift = 60;
inline constexpr int kPasses = 49;  // moves over a piece until it is gone
// After a release: the 0.2 s touch lock.
inline constexpr double kAfterRelease = 0.25;
// After a tool is put back or done: it flies off, the tray comes home.
inline constexpr double kTrayBack = 0.6;

inline const std::vector<std::string> kPraise = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                                 "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                                 "owsome.mp3"};

class CleaningTest : public GameTest {
 protected:
  // The device class as launch sets it (the room is squeezed, the probe short).
  void SetUp() override {
    GameTest::SetUp();
    isIphon5 = true;
    i5Width = 130;
    ScaleXY = 0.85f;
  }

  template <class Room>
  CleaningGame* start() {
    return start(&Room::createScene);
  }
  CleaningGame* start(ff::RefPtr<ff::Scene> (*createScene)()) {
    run(createScene());
    game = static_cast<CleaningGame*>(ff::Director::shared().runningScene()->children()[0].get());
    return game;
  }
  bool bedroom() const {
    return ff::Director::shared().runningScene()->name() == "Christmas_Bedroom_Clean";
  }
  float toyLift() const { return bedroom() ? 80.0f : 60.0f; }

  Vec2 onScreen(Vec2 inLayer) const { return game->convertToWorldSpace(inLayer); }
  void down(Vec2 p, int finger = 0) { ff::test::touchDown(onScreen(p), finger); }
  void move(Vec2 p, int finger = 0) { ff::test::touchMove(onScreen(p), finger); }
  void up(Vec2 p, int finger = 0) { ff::test::touchUp(onScreen(p), finger); }
  void tap(Vec2 p, int finger = 0) {
    down(p, finger);
    up(p, finger);
  }

  // Picks the item where it lies and lets go so that it is centred on `to`.
  void carry(ff::Node* item, Vec2 to, float lift) {
    const Vec2 from = item->position();
    const Vec2 end{to.x, to.y - lift};
    down(from);
    for (int i = 1; i <= 8; ++i) move(from + (end - from) * (static_cast<float>(i) / 8));
    up(end);
    step(kAfterRelease);
  }
  void binTrash(int i) { carry(game->trash[i], kBinAt, kTrashLift); }
  void putToyAway(int i) {
    carry(game->toys[i], bedroom() ? game->tidyToys[i]->position() : kBasketAt, toyLift());
  }
  void tidyUp() {
    for (size_t i = 0; i < game->trash.size(); ++i) binTrash(static_cast<int>(i));
    for (size_t i = 0; i < game->toys.size(); ++i) putToyAway(static_cast<int>(i));
    step(2.5);  // the tray arrives
  }
  void fixAll() {
    for (ff::Sprite* thing : game->fixables) {
      tap(thing->boundingBox().origin +
          Vec2{thing->boundingBox().size.width / 2, thing->boundingBox().size.height / 2});
      step(kAfterRelease);
    }
  }

  // Where the finger goes so that tool k's hit area covers the piece.
  Vec2 rubSpot(int k, const ff::Node* piece) const {
    const CleaningTool& tool = kCleaningTools[k - 1];
    if (!tool.probe) return piece->position() - Vec2{0, 110};  // the duster's own feathers
    return piece->position() - Vec2{DesignX(tool.probe->x), DesignY(tool.probe->y)};
  }
  Vec2 trayButton(int k) const { return game->trayHome(k); }

  // Takes tool k from the tray and rubs each listed piece `passes` times,
  // then lets go.
  void rub(int k, const std::vector<int>& pieces, int passes = kPasses) {
    down(trayButton(k));
    for (int i : pieces) {
      const Vec2 spot = rubSpot(k, game->dirt[k - 1][i]);
      for (int n = 0; n < passes; ++n) move(spot + Vec2{n % 2 ? 2.0f : -2.0f, 0});
    }
    up(rubSpot(k, game->dirt[k - 1][pieces.back()]));
    step(kTrayBack);
  }
  void cleanWith(int k) {
    std::vector<int> all;
    for (size_t i = 0; i < game->dirt[k - 1].size(); ++i) all.push_back(static_cast<int>(i));
    rub(k, all);
  }

  // Sounds by file, in order; praise voices counted together.
  std::vector<nlohmann::json> sounds(const std::string& file) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events.named("sound")) {
      if (e["file"] == file) out.push_back(e);
    }
    return out;
  }
  int praises() const {
    int n = 0;
    for (const auto& e : events.named("sound")) {
      for (const std::string& voice : kPraise) n += e["file"] == voice;
    }
    return n;
  }
  // True when the sound was stopped, by itself or with every effect, after it began.
  bool stopped(const nlohmann::json& sound) const {
    bool begun = false;
    for (const auto& e : events.all()) {
      if (e == sound) begun = true;
      if (!begun) continue;
      if (e["ev"] == "sound_stop_all") return true;
      if (e["ev"] == "sound_stop" && e["id"] == sound["id"]) return true;
    }
    return false;
  }
  // The one scene change since the events were cleared: to `scene` through
  // a 0.3 s fade, `after` seconds after `since`.
  void expectFadeTo(const std::string& scene, double since, double after) const {
    const auto scenes = events.named("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], scene);
    EXPECT_EQ(scenes[0]["via"], "fade");
    EXPECT_DOUBLE_EQ(scenes[0]["duration"].get<double>(), 0.3);
    EXPECT_NEAR(scenes[0]["t"].get<double>() - since, after, 0.03);
  }
  std::string sceneName() const { return ff::Director::shared().runningScene()->name(); }

  CleaningGame* game = nullptr;
};

}  // namespace cleaning_test
