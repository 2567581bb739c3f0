// Whether the SSE2 paths are built: where the compiler offers SSE2, unless
// the build asks for the plain paths alone (VERBATROVE_SCALAR), which are
// what a processor without SSE2 runs and are tested so.
#pragma once

#if defined(__SSE2__) && !defined(VT_SCALAR_ONLY)
#define VT_SSE2 1
#else
#define VT_SSE2 0
#endif
