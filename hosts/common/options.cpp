/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * parseOptions walks the arguments once, taking the next argument as the value where an option
 * needs one, and stops at the first fault. Rules that join several options are checked after the
 * walk, so their order on the command line does not matter. An option given twice keeps its last
 * value.
 */
#include "hosts/common/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/base/number.h"

namespace ff::host {

const char* const kUsage =
    "usage: frostfable [--headless] [--script FILE | --record FILE] [--until SECONDS] [--seed N]\n"
    "                  [--assets DIR] [--writable DIR] [--events FILE|-] [--size WxH]\n"
    "                  [--banner PX] [--scene NAME [--level N]]\n"
    "  --scene NAME  start directly in a scene (an unknown name lists them); --level N\n"
    "                picks the hidden-object level or the card picture on the way\n"
    "  --record FILE writes what the game receives in its window as a script\n";

namespace {

// The number has to take up the entire text: from_chars stops at the first character that does not
// fit, so "12x" leaves a rest and gives nothing, as do an empty text and a number too large for T.
template <class T>
std::optional<T> parseWhole(std::string_view s) {
  T value{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> parseSeconds(std::string_view s) {
  std::optional<double> value = parseDouble(s);
  // NaN compares false with 0, so the sign test alone would let it through.
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    static constexpr std::string_view kWithValue[] = {
        "--script", "--until",  "--seed",  "--assets", "--writable", "--events",
        "--size",   "--banner", "--scene", "--level",  "--record"};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), arg) == std::end(kWithValue)) {
      return "unknown option " + arg;
    }
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--script") {
      o.script = value;
    } else if (arg == "--record") {
      o.record = value;
    } else if (arg == "--until") {
      o.until = parseSeconds(value);
      if (!o.until) return "--until needs seconds, got '" + value + "'";
    } else if (arg == "--seed") {
      o.seed = parseWhole<uint32_t>(value);
      if (!o.seed) return "--seed needs a whole number, got '" + value + "'";
    } else if (arg == "--assets") {
      o.assets = value;
    } else if (arg == "--writable") {
      o.writable = value;
    } else if (arg == "--events") {
      o.events = value;
    } else if (arg == "--size") {
      // 0 stands for "not a whole number": no size may be 0 either.
      const size_t x = value.find('x');
      // "640x480" splits at the first x into 640 and 480; "640x480x2" fails, as "480x2" is no
      // whole number.
      const int w = x == std::string::npos ? 0 : parseWhole<int>(value.substr(0, x)).value_or(0);
      const int h = x == std::string::npos ? 0 : parseWhole<int>(value.substr(x + 1)).value_or(0);
      if (w <= 0 || h <= 0) return "--size needs WxH, got '" + value + "'";
      o.width = w;
      o.height = h;
    } else if (arg == "--scene") {
      o.scene = value;
    } else if (arg == "--level") {
      auto level = parseWhole<int>(value);
      if (!level || *level < 1) return "--level needs a whole number from 1, got '" + value + "'";
      o.level = *level;
    } else {
      // Only --banner is left here; a new entry in kWithValue needs its own branch above, or its
      // value is read as pixels.
      auto px = parseWhole<int>(value);
      if (!px || *px < 0) return "--banner needs pixels, got '" + value + "'";
      o.banner = *px;
    }
  }
  if (!o.record.empty() && (o.headless || !o.script.empty())) {
    return "--record records a game played by hand: not with --headless or --script";
  }
  // --level accepts nothing below 1, so 0 here means it was not given.
  if (o.level != 0 && o.scene.empty()) return "--level goes with --scene NAME";
  return o;
}

}  // namespace ff::host
