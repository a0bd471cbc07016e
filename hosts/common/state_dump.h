// The JSON a script `dump` line writes: the running layer class (`scene`;
// during a transition the incoming one, with `transition` true), the game's
// shared globals (`state`), the node tree of the running scene (`root`) and
// the figures of the last drawn frame: `draw_calls`, `texture_bytes`
// (bytes of every texture and canvas resident on the renderer) and
// `pixels_drawn` (window pixels the frame's quads cover, summed: its fill).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state);
// Draws a frame if the one on screen is out of date, then writes
// makeDump(state) to `path`; warns when the file cannot be written.
void writeDump(const std::string& path, nlohmann::json state);

}  // namespace ff::host
