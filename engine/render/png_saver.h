// Saving pictures as PNG files without holding up a frame.
//
//   Image shot = canvas->newImage();  // read on the main thread, premultiplied
//   savePngInBackground(files().writablePath() + "ScreenShot2.png", shot,
//                       [](bool saved) { ... });  // main thread, a later tick
//
// Encoding and writing run on one worker thread, in the order asked (in the
// browser build, which has no threads, the browser's own encoder takes the
// worker's place: engine/render/web/library_png_saver.js). Each
// file goes through writeFileAtomically (engine/platform/files.h), a set
// through writeFilesTogether: the name holds the old picture or the new
// one, never half of one, whatever happens midway. When the file is in place the tick after reports
// {"ev":"file","path":NAME,"saved":true}; a save that failed logs one
// warning line, reports "saved":false with the reason, and leaves the old
// file untouched. The reports come at the ticks of the scheduler the saver
// is given (reportPngSavesOn: the director's, when it starts; without one
// the files are written and nobody hears of them). Reports belong to the
// engine session: Director::reset drops the ones not yet made.
//
// finishPngSaves() waits until every queued picture is written (tests; the
// process also finishes them on its way out). In the browser nothing waits
// for the browser's encoder: it returns at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scheduler/scheduler.h"

namespace ff {

void savePngInBackground(std::string path, Image premultiplied,
                         std::function<void(bool saved)> done = {});
void reportPngSavesOn(Scheduler* scheduler);

// Pictures of one directory saved as a set (writeFilesTogether): after a
// kill the files are all the old ones or all the new ones. Each file has its
// report; `done` hears once whether the set was saved.
struct PngFile {
  std::string path;
  Image premultiplied;
};
void savePngsInBackground(std::vector<PngFile> pictures, std::function<void(bool saved)> done = {});
void finishPngSaves();

}  // namespace ff
