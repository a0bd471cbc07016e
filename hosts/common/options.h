// The command line of the desktop program.
//
//   frostfable [--headless] [--script FILE | --record FILE] [--until SECONDS] [--seed N]
//              [--assets DIR] [--writable DIR] [--events FILE|-]
//              [--size WxH] [--banner PX] [--scene NAME [--level N]]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ff::host {

struct Options {
  bool help = false;
  bool headless = false;
  std::string script;
  std::string record;  // "" = no recording; in a window only
  std::optional<double> until;
  std::optional<uint32_t> seed;
  std::string assets;    // "" = the default next to the program
  std::string writable;  // "" = the per-user data directory
  std::string events;    // "" = none, "-" = standard output
  int width = 1024;
  int height = 768;
  int banner = 0;
  std::string scene;  // "" = the normal start at the splash
  int level = 0;      // the choice on the way to --scene (0 = default)
};

extern const char* const kUsage;

// The options, or what is wrong with the command line.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

}  // namespace ff::host
