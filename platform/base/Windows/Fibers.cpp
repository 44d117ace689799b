#include "platform/base/Windows/Fibers.h"

#include <algorithm>
#include <new>

// Boost.Context's context switch (its fcontext layer, on which the library's
// own fibers are built): a suspended fiber is nothing but a saved context on
// its stack, so a fiber can be dropped without unwinding it, as on Windows.
#include <boost/context/detail/fcontext.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#if defined(__SANITIZE_ADDRESS__)
#define FIBERS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FIBERS_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef FIBERS_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace context = boost::context;
namespace fcontext = boost::context::detail;

namespace
{
struct stFiber
{
    // Where the fiber goes on when switched to; null while it runs.
    fcontext::fcontext_t context = nullptr;
    LPFIBER_START_ROUTINE procedure = nullptr;
    LPVOID parameter = nullptr;
    // The mapping with the guard page at its low end; none for the thread's
    // own fiber.
    context::stack_context stack{};
    // The size the stack was asked for, by which a kept stack is found again.
    std::size_t requestedSize = 0;
    bool ended = false;
    // The usable stack as the address sanitizer sees it; for the thread's own
    // fiber it is learnt when the thread first switches away.
    const void* stackBottom = nullptr;
    std::size_t stackSize = 0;
    void* fakeStack = nullptr;
};

thread_local stFiber* t_threadFiber = nullptr;
thread_local stFiber* t_current = nullptr;

// Runs first in a fiber that has just been switched to: the fiber that left
// is told where to go on, and the sanitizer that the switch is over.
void Arrive(fcontext::transfer_t transfer)
{
    stFiber* left = static_cast<stFiber*>(transfer.data);
    left->context = transfer.fctx;
#ifdef FIBERS_ADDRESS_SANITIZER
    const void* bottom = nullptr;
    std::size_t size = 0;
    __sanitizer_finish_switch_fiber(t_current->fakeStack, &bottom, &size);
    if (!left->stackBottom)
    {
        left->stackBottom = bottom;
        left->stackSize = size;
    }
#endif
}

void Jump(stFiber* from, stFiber* to)
{
    t_current = to;
#ifdef FIBERS_ADDRESS_SANITIZER
    // A fiber that has ended leaves for good: the sanitizer may drop its
    // fake stack.
    __sanitizer_start_switch_fiber(from->ended ? nullptr : &from->fakeStack, to->stackBottom, to->stackSize);
#endif
    fcontext::fcontext_t target = to->context;
    to->context = nullptr;
    Arrive(fcontext::jump_fcontext(target, from));
}

void Run(fcontext::transfer_t transfer)
{
    Arrive(transfer);
    stFiber* self = t_current;
    self->procedure(self->parameter);
    self->ended = true;
    Jump(self, t_threadFiber);
}

// The stacks of deleted fibers, kept for the next fibers of the thread:
// mapping a stack and guarding it, then unmapping it, cost three system calls
// and fresh pages for every script handler. A kept stack keeps its guard
// page. Beyond the pool's room, the stack kept longest is unmapped.
class CStackPool
{
public:
    static constexpr int KEPT_STACKS = KEPT_FIBER_STACKS;

    ~CStackPool();
    // A kept stack made for that size, or a new one; throws std::bad_alloc
    // when none can be mapped.
    context::stack_context Take(std::size_t size);
    void Give(std::size_t size, context::stack_context stack);

private:
    // Takes entry index off the list, keeping the others in order.
    void Drop(int index);

    struct stKept
    {
        std::size_t size;
        context::stack_context stack;
    };
    stKept m_kept[KEPT_STACKS] = {};
    int m_count = 0;
};

thread_local CStackPool t_stacks;
// Set once the thread's pool is gone: fibers deleted after it, while the
// thread ends, give their stacks straight back.
thread_local bool t_stacksGone = false;

CStackPool::~CStackPool()
{
    for (int i = 0; i < m_count; ++i)
        context::protected_fixedsize_stack().deallocate(m_kept[i].stack);
    m_count = 0;
    t_stacksGone = true;
}

context::stack_context CStackPool::Take(std::size_t size)
{
    if (!t_stacksGone)
        for (int i = m_count - 1; i >= 0; --i)
            if (m_kept[i].size == size)
            {
                const context::stack_context stack = m_kept[i].stack;
                Drop(i);
                return stack;
            }
    return context::protected_fixedsize_stack(size).allocate();
}

void CStackPool::Give(std::size_t size, context::stack_context stack)
{
    if (t_stacksGone)
    {
        context::protected_fixedsize_stack().deallocate(stack);
        return;
    }
    // Full: the stack kept longest goes, the newest is likeliest asked for.
    if (m_count == KEPT_STACKS)
    {
        context::protected_fixedsize_stack().deallocate(m_kept[0].stack);
        Drop(0);
    }
    m_kept[m_count++] = stKept{size, stack};
}

void CStackPool::Drop(int index)
{
    for (int i = index + 1; i < m_count; ++i)
        m_kept[i - 1] = m_kept[i];
    --m_count;
}

void FreeStack(stFiber* fiber)
{
#ifdef FIBERS_ADDRESS_SANITIZER
    // Frames that never returned leave poisoned shadow behind; the next
    // fiber on this stack must start clean.
    __asan_unpoison_memory_region(fiber->stackBottom, fiber->stackSize);
#endif
    t_stacks.Give(fiber->requestedSize, fiber->stack);
}
}

LPVOID ConvertThreadToFiber(LPVOID parameter)
{
    if (t_threadFiber)
        return nullptr;
    stFiber* fiber = new (std::nothrow) stFiber;
    if (!fiber)
        return nullptr;
    fiber->parameter = parameter;
    t_threadFiber = fiber;
    t_current = fiber;
    return fiber;
}

BOOL ConvertFiberToThread()
{
    if (!t_threadFiber || t_current != t_threadFiber)
        return FALSE;
    delete t_threadFiber;
    t_threadFiber = nullptr;
    t_current = nullptr;
    return TRUE;
}

LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE procedure, LPVOID parameter)
{
    if (!procedure)
        return nullptr;
    stFiber* fiber = new (std::nothrow) stFiber;
    if (!fiber)
        return nullptr;
    const std::size_t size =
        std::max<std::size_t>(stackSize ? stackSize : DEFAULT_FIBER_STACK_SIZE, context::stack_traits::minimum_size());
    try
    {
        fiber->stack = t_stacks.Take(size);
        fiber->requestedSize = size;
    }
    catch (const std::bad_alloc&)
    {
        delete fiber;
        return nullptr;
    }
    const std::size_t guard = context::stack_traits::page_size();
    fiber->stackSize = fiber->stack.size - guard;
    fiber->stackBottom = static_cast<char*>(fiber->stack.sp) - fiber->stackSize;
    fiber->procedure = procedure;
    fiber->parameter = parameter;
    fiber->context = fcontext::make_fcontext(fiber->stack.sp, fiber->stackSize, Run);
    return fiber;
}

void SwitchToFiber(LPVOID fiber)
{
    stFiber* target = static_cast<stFiber*>(fiber);
    if (!t_current || !target || target == t_current || target->ended)
        return;
    Jump(t_current, target);
}

void DeleteFiber(LPVOID fiber)
{
    stFiber* target = static_cast<stFiber*>(fiber);
    if (!target || target == t_current || target == t_threadFiber || !target->stack.sp)
        return;
    FreeStack(target);
    delete target;
}

LPVOID GetCurrentFiber() { return t_current; }

LPVOID GetFiberData() { return t_current ? t_current->parameter : nullptr; }
