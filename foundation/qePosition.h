#pragma once

namespace QuorrelGames
{
// An iteration handle of the map and the list: a node, 0 at the end; the map
// also uses qeBeforeStart for "before the first entry".
struct qePositionTag;
using qePosition = qePositionTag*;

inline qePosition const qeBeforeStart = reinterpret_cast<qePosition>(-1L);
}
