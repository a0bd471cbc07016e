// The JSON a script `dump` line writes: the running layer class (`scene`;
// during a transition the incoming one, with `transition` true), the game's
// shared globals (`state`) and the node tree of the running scene (`root`).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ff::host {

nlohmann::json makeDump(nlohmann::json state);
// Writes makeDump(state) to `path`; warns when the file cannot be written.
void writeDump(const std::string& path, nlohmann::json state);

}  // namespace ff::host
