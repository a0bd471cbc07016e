// Memory: giving back to the system what the program has freed.
//
//   releaseFreedMemory();  // a screen and its pictures have just gone
//
// The C library keeps freed memory for later allocations, and the holes a
// screen's pictures leave among what stays cannot go back by themselves; a
// phone counts what is kept against the app. Where the library has no way
// to give memory back (a browser's memory only grows), it does nothing.
#pragma once

namespace ff {

void releaseFreedMemory();

}  // namespace ff
