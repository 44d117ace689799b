#pragma once
// Fibers: cooperative strands of one thread, each on a stack of its own, that
// run only when another switches to them. The calls keep their Windows names
// and meanings, with these differences:
// - a fiber whose procedure returns ends, and the thread's own fiber runs on
//   (on Windows the thread would exit); the ended fiber still has to be
//   deleted;
// - deleting the running fiber or the thread's own fiber is refused (on
//   Windows the thread would exit); ConvertFiberToThread gives the thread's
//   own fiber up;
// - switching to the running fiber, to an ended one or from a thread that is
//   not a fiber does nothing.
// Every fiber stack has an inaccessible guard page below it, so an overflow
// stops the program at once instead of writing over other memory. Under
// AddressSanitizer every switch is announced to it. A deleted fiber's stack,
// guard page and all, is kept for the next fiber of its size on the thread
// (KEPT_FIBER_STACKS at most; beyond them the one kept longest is unmapped,
// and what is kept is unmapped when the thread ends).

#include <cstddef>

#pragma GCC visibility push(default)

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
using LPVOID = void*;
using SIZE_T = std::size_t;
using LPFIBER_START_ROUTINE = void (*)(LPVOID parameter);

// The stack size of a fiber created with size 0: a thread's stack on Linux.
// Only what is touched takes memory. Smaller stacks do not suit code written
// for threads: Lua nests up to 200 C calls, each of which may hold an 8 KB
// buffer.
const SIZE_T DEFAULT_FIBER_STACK_SIZE = 8 * 1024 * 1024;
// The stacks of deleted fibers a thread keeps for its next fibers.
const int KEPT_FIBER_STACKS = 4;

// Turns the calling thread into a fiber holding parameter and returns it;
// null when the thread is a fiber already.
LPVOID ConvertThreadToFiber(LPVOID parameter);
// Gives the thread back: its own fiber is freed and the thread can be
// converted again. FALSE when the thread is not a fiber or another fiber than
// its own is running.
BOOL ConvertFiberToThread();
// A new fiber that runs procedure(parameter) at the first switch to it, on a
// stack of stackSize bytes (0: DEFAULT_FIBER_STACK_SIZE); null for a null
// procedure or when no stack can be had.
LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE procedure, LPVOID parameter);
// Suspends the running fiber and resumes fiber where it left off.
void SwitchToFiber(LPVOID fiber);
// Frees a fiber that is not running; whatever its stack held is dropped
// without being unwound.
void DeleteFiber(LPVOID fiber);
// The running fiber, or null when the thread is not a fiber.
LPVOID GetCurrentFiber();
// The parameter of the running fiber, or null when the thread is not a fiber.
LPVOID GetFiberData();
#pragma GCC visibility pop
