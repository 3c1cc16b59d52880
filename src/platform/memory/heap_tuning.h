#pragma once
// How the C heap keeps what the program frees.

namespace platform {

// Keeps freed memory in the heap for the program's next use, where glibc
// gives the freed top of the heap back to the system as soon as it passes
// 128 KiB. A batch prints a page a bill: each page's drawing and its
// compression take and give back buffers of tens of kilobytes, and every
// return made the next bill fault the same pages in again. Called first
// thing in main; a heap replaced by a sanitizer keeps its own ways.
void KeepFreedMemory();

}  // namespace platform

namespace platform {

// Hands the heap's free pages back to the system, wherever they lie: after
// a list of a million rows is emptied, the memory it held stays free inside
// the heap, between blocks still in use, where KeepFreedMemory's threshold
// never returns it.
void GiveBackFreedMemory();

}  // namespace platform
