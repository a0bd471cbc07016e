#include "engine/base/number.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace ff {

std::optional<double> parseDouble(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && body.front() == '-') body.remove_prefix(1);
  // strtod also takes leading spaces, '+' and "0x" hexadecimal: none of them is a number here.
  if (body.empty() || body.front() == '+' ||
      std::isspace(static_cast<unsigned char>(body.front()))) {
    return std::nullopt;
  }
  if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return std::nullopt;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace ff
