#pragma once

#pragma GCC visibility push(default)

// A unit of a worker thread's work that a fork waits for. The window's
// message box forks a child to show its dialog; a child forked while another
// thread is inside the allocator inherits the allocator's lock held by a
// thread it does not have, and hangs at its first allocation (the C library
// locks its own allocator around a fork, the sanitizers' allocator does not).
// A worker holds a gate while it works, and a fork in any thread waits until
// no gate is held; gates held by several workers do not wait for each other.
// A gate must not be held by the thread that forks.
class CForkGate
{
public:
    CForkGate();
    ~CForkGate();
    CForkGate(const CForkGate&) = delete;
    CForkGate& operator=(const CForkGate&) = delete;
};

#pragma GCC visibility pop
