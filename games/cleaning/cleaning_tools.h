// The five cleaning tools and their tray, the same in both rooms.
//
// Tool k removes dirt family k - 1 (cleaning_room.h): the pencil eraser
// spray, the wall sponge, the feather duster, the broom and the mop. Each
// rubs through a hit area that stands at a fixed offset from the finger (the
// nozzle, the sponge, the bristles, the mop head); the duster rubs with its
// own picture. Every pass over a dirt piece makes it a little fainter.
#pragma once

#include <optional>

#include "engine/base/geometry.h"

struct CleaningTool {
  const char* picture;
  ff::Vec2 anchor;
  const char* icon;  // on the tray button
  ff::Vec2 iconAt;   // in the button's own points
  const char* emitter = nullptr;
  ff::Vec2 emitterAt{};  // in the tool's own points
  int emitterZ = 0;
  bool sprays = false;    // the emitter runs while the tool is held (else: a dust puff)
  double wiggleStep = 0;  // seconds per step of its idle wiggle; 0: still
  std::optional<ff::Vec2> probe =
      std::nullopt;                   // the hit area's offset (design); none: its own box
  const char* loopSound = nullptr;    // looped while held
  const char* strokeSound = nullptr;  // once per kStrokeSoundSeconds while it moves
  int arrowRotation = 30;
};

inline constexpr int kTools = 5;

// Tool k at index k - 1.
inline constexpr CleaningTool kCleaningTools[kTools] = {
    {.picture = "Christmas_BDC_GreenDirt.png",
     .anchor = {0.5f, 0},
     .icon = "Christmas_BDC_ToolObj1.png",
     .iconAt = {46, 59},
     .emitter = "fountain.plist",
     .emitterAt = {65, 128},
     .emitterZ = 1,
     .sprays = true,
     .probe = ff::Vec2{-20, 100},
     .loopSound = "Mouth Spray.mp3"},
    {.picture = "Christmas_BDC_UseWallTool.png",
     .anchor = {0.5f, 0},
     .icon = "Christmas_BDC_ToolObj2.png",
     .iconAt = {46, 60},
     .emitter = "fountain.plist",
     .emitterAt = {97, 153},
     .emitterZ = 1,
     .sprays = true,
     .probe = ff::Vec2{-30, 110},
     .loopSound = "Mouth Spray.mp3"},
    {.picture = "Christmas_BDC_UseDustTool.png",
     .anchor = {0.2f, 0},
     .icon = "Christmas_BDC_ToolObj3.png",
     .iconAt = {44, 55},
     .wiggleStep = 0.1,
     .loopSound = "Web_Clean.mp3",
     .arrowRotation = 120},
    {.picture = "Christmas_BDC_UseBroom.png",
     .anchor = {0.7f, 0.6f},
     .icon = "Christmas_BDC_ToolObj4.png",
     .iconAt = {56, 68},
     .emitter = "dust_particles_big.plist",
     .emitterAt = {40, 50},
     .emitterZ = -1,
     .wiggleStep = 0.2,
     .probe = ff::Vec2{-20, -200},
     .loopSound = "living_room_brush_sweep.mp3"},
    {.picture = "Christmas_BDC_UseCleaner.png",
     .anchor = {0.3f, 0.6f},
     .icon = "Christmas_BDC_ToolObj5.png",
     .iconAt = {53, 60},
     .probe = ff::Vec2{20, -160},
     .strokeSound = "WaterClean.mp3"},
};

// The tools are added in this order (the later on top while parked).
inline constexpr int kToolBuildOrder[kTools] = {3, 4, 5, 1, 2};

inline constexpr double kStrokeSoundSeconds = 3.39;

// The tray: button k's home, top to bottom (design points).
inline constexpr float kTrayX = 960;
inline constexpr float kTrayY[kTools] = {646, 525, 403, 282, 159};
inline constexpr float kTrayOutX = 1500;  // window points: off to the right while a tool is used
inline constexpr const char* kTrayButton = "Christmas_BDC_Button.png";
inline constexpr float kTrayIconScale = 0.7f;

// The probe: an invisible picture whose box is the hit area.
inline constexpr const char* kProbePicture = "CloseNormal.png";
inline constexpr float kProbeScale = 1.8f;
