// The browser's input, through emscripten's html5.h, as the game expects it:
// one finger. The first finger down on the canvas is the game's touch until
// it lifts; a second finger meanwhile is ignored. The mouse's left button is
// that finger too. Escape and Backspace are the back key, as on the
// desktop; the browser's back action is handled by the page, which calls
// ff_web_back. Touches and back keys go to `input` (the game's dispatcher,
// and a recording when there is one); a touch the browser cancels goes
// straight to the dispatcher.
//
//   ff::web::installInput(*canvas, ScriptInput::dispatcher());   // once, after the canvas is open
#pragma once

#include "hosts/common/script_player.h"
#include "hosts/web/web_canvas.h"

namespace ff::web {

void installInput(const WebCanvas& canvas, host::ScriptInput input);

}  // namespace ff::web
