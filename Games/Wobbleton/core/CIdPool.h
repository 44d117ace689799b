#pragma once

#include "platform/base/Utils/qeArray.h"

// A pool of integer ids 0 to size-1, handed out in turn: each allocation
// searches from just past the last id handed out, so a released id is not
// reused before the ids after it have had their turn.
class CIdPool
{
public:
    CIdPool();

    // The pool holds exactly count free ids; the cursor stays where it is.
    void Reset(int count);
    // The next free id from the cursor on, or -1 when none is free between
    // the cursor and the end (the next call then searches from 0).
    int Allocate();
    // Ids outside the pool are ignored.
    void Release(int id);
    bool IsUsed(int id) const;

private:
    QuorrelGames::qeArray<bool, bool> m_used;
    int m_cursor;
};
