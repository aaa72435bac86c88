#include "app/App.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are big (a background is 8 MB) and come and go as maps change. glibc
    // raises its mmap threshold after each such free, so later pictures land in the heap,
    // which never shrinks; a fixed threshold gives every big picture back when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Start-up decodes and builds on a few threads at once; each would keep a heap of its
    // own with what it freed, long after the thread is gone.
    mallopt(M_ARENA_MAX, 2);
#endif
    const int status = App::Main(argc, argv);
#if defined(__EMSCRIPTEN__)
    // The page waits for the end (its onExit); the browser would otherwise keep the
    // program alive after the frames it waited on.
    emscripten_force_exit(status);
#endif
    return status;
}
