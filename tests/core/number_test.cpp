/*
 * Checks that parseDouble accepts a whole text as one plain decimal number, or inf and nan, and
 * returns no value for anything else.
 */
#include "engine/base/number.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ff {
namespace {

TEST(ParseDouble, ReadsPlainDecimalNumbers) {
  struct Case {
    const char* text;
    double value;
  };
  for (Case c : {Case{"0", 0}, Case{"12", 12}, Case{"-3.5", -3.5}, Case{".25", 0.25}, Case{"2.", 2},
                 Case{"1e3", 1000}, Case{"-2.5E-2", -0.025}, Case{"0.1", 0.1}, Case{"00012", 12}}) {
    std::optional<double> v = parseDouble(c.text);
    ASSERT_TRUE(v) << c.text;
    // Exact comparison is right, as the text and the literal must round to the same double.
    EXPECT_EQ(*v, c.value) << c.text;
  }
  EXPECT_TRUE(std::isinf(*parseDouble("inf")));
  EXPECT_TRUE(std::isnan(*parseDouble("nan")));
}

TEST(ParseDouble, RefusesAnythingElse) {
  // Overflow such as 1e999 is refused, although the word inf is accepted.
  for (const char* bad : {"", " 1", "1 ", "+1", "1x", "0x10", "-0x1p3", "1,5", "--1", "-", ".",
                          "e5", "1e", "1e999", "-1e999", "one"}) {
    EXPECT_FALSE(parseDouble(bad)) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace ff
