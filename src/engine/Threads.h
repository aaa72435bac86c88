#pragma once
// Whether this build can start threads of its own. The browser build has none (it is
// made without shared memory, so the page needs no special headers from whoever serves
// it); the work that goes to a second thread elsewhere is done in place there.

namespace Engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace Engine
