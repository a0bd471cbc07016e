// Feeds arbitrary bytes to the desktop program's script reader: events come
// back in time order with what their command needs, or one error line with a
// short message (a word is quoted with at most 80 characters, none of them
// a control byte).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "hosts/common/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = ff::host::parseScript(text);
  if (auto* error = std::get_if<ff::host::ScriptError>(&parsed)) {
    if (error->line < 1 || error->message.empty() || error->message.size() > 200) __builtin_trap();
    for (char c : error->message) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
    }
    return 0;
  }
  const auto& events = std::get<std::vector<ff::host::ScriptEvent>>(parsed);
  for (size_t i = 0; i < events.size(); ++i) {
    const ff::host::ScriptEvent& e = events[i];
    if (!(e.time >= 0) || (i > 0 && e.time < events[i - 1].time)) __builtin_trap();
    if (e.kind == ff::host::ScriptEvent::Kind::Drag && !(e.seconds > 0)) __builtin_trap();
  }
  return 0;
}
