// Reading decimal numbers from text (scripts, command lines, particle files).
//
//   std::optional<double> v = ff::parseDouble("0.25");   // 0.25
//   ff::parseDouble(" 1"), ff::parseDouble("1x")          // nullopt
//
// The whole text must be one number in plain decimal form: an optional '-',
// digits with an optional point and exponent, or "inf" / "nan". No spaces,
// no '+', no hexadecimal, no locale. Out of the double range gives nullopt.
// The same code runs in every build (the browser's C++ library cannot read
// floating-point numbers with std::from_chars).
#pragma once

#include <optional>
#include <string_view>

namespace ff {

std::optional<double> parseDouble(std::string_view text);

}  // namespace ff
