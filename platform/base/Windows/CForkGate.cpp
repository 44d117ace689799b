#include "platform/base/Windows/CForkGate.h"

#include <mutex>
#include <pthread.h>

namespace
{
pthread_rwlock_t g_gates;
std::once_flag g_installed;

// A fork waiting at the gates lets no new gate through, so a busy worker
// cannot keep it waiting.
void MakeGates()
{
    pthread_rwlockattr_t kind;
    pthread_rwlockattr_init(&kind);
    pthread_rwlockattr_setkind_np(&kind, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&g_gates, &kind);
    pthread_rwlockattr_destroy(&kind);
}

void BeforeFork()
{
    pthread_rwlock_wrlock(&g_gates);
}

void AfterForkInParent()
{
    pthread_rwlock_unlock(&g_gates);
}

// The child has only the thread that forked, and a lock taken by a thread of
// the parent's cannot be unlocked by it: the child's gates start anew.
void AfterForkInChild()
{
    MakeGates();
}

void Install()
{
    std::call_once(g_installed,
                   []
                   {
                       MakeGates();
                       pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild);
                   });
}
}

CForkGate::CForkGate()
{
    Install();
    pthread_rwlock_rdlock(&g_gates);
}

CForkGate::~CForkGate()
{
    pthread_rwlock_unlock(&g_gates);
}
