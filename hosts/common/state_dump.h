// The JSON a script `dump` line writes: the running layer class (`scene`;
// during a transition the incoming one, with `transition` true), the game's
// shared globals (`state`) and the node tree of the running scene (`root`).
#pragma once

#include <nlohmann/json.hpp>

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state);

}  // namespace ff::host
