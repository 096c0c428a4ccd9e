#pragma once

namespace updraft {

// How the process's heap gives memory back to the system. Both do nothing where the C library
// has no such controls (the browser build).

// Every block of 64 KiB or more is mapped on its own, from the first allocation on, so that freeing
// it gives the memory straight back. Call before anything else allocates (SDL, the GL driver).
void KeepBigBlocksMapped();

// Hands the free pages inside the heap back to the system: after a burst of small blocks freed
// (an SVG parsed and rasterised), glibc keeps their holes resident. A fifth of a millisecond.
void ReturnFreedHeap();

}  // namespace updraft
