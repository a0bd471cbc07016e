// The page around the game, as the web host's C++ sees it: functions of
// library_frostfable.js, which reach page.js (what runs before the game:
// options, the writable directory in IndexedDB, links out, the page's
// history, the window.frostfable object that tests read).
//
//   ff_web_publish_event(ev.dump().c_str());   // into window.frostfable.events
#pragma once

extern "C" {

// Adds one event (JSON text) to the page's log, window.frostfable.events.
void ff_web_publish_event(const char* json);
// Opens a web link in a new browser tab (the game's parental gate has been answered).
void ff_web_open_link(const char* url);
// The app is left (the host's exit): the page asks first, and only "Yes"
// makes the browser go back past the game's page.
void ff_web_leave();
// Copies the writable directory to IndexedDB; how it went comes back as a
// `storage` event.
void ff_web_keep_files();
// Whether the page that opened the game performs scripted input itself, as
// real browser input (a test driver). ff_web_perform_input hands it a batch
// of steps (JSON: type down/move/up/back, page x, y); the driver calls
// ff_web_input_done when they have been delivered.
int ff_web_has_driver();
void ff_web_perform_input(const char* steps);
// The first frame is drawn (window.frostfable.firstFrameMs).
void ff_web_first_frame();
// How long one frame's work took (window.frostfable.frameWorkMs).
void ff_web_frame_worked(double milliseconds);
// Drops the WebGL context of emscripten's `context` through WEBGL_lose_context
// and asks for it back once the loss has been seen; 0 when the browser has
// no such extension.
int ff_web_lose_context(int context);
// Enables again the extensions emscripten enables in a new context.
void ff_web_enable_gl_extensions(int context);
}
