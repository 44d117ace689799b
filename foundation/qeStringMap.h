#pragma once

#include "foundation/qeMap.h"

namespace QuorrelGames
{
// The map keyed by text, case-insensitive: every key is lower-cased before
// use, and iteration yields the stored, lower-cased keys.
template <class VALUE>
class qeStringMap : public qeMap<qeString, const wchar_t*, VALUE, const VALUE&>
{
    using Base = qeMap<qeString, const wchar_t*, VALUE, const VALUE&>;

public:
    explicit qeStringMap(int blockSize = 10) : Base(blockSize) {}

    bool Lookup(const wchar_t* key, VALUE& out) const { return Base::Lookup(Lower(key), out); }
    void SetAt(const wchar_t* key, const VALUE& value) { Base::SetAt(Lower(key), value); }
    bool RemoveKey(const wchar_t* key) { return Base::RemoveKey(Lower(key)); }

private:
    // A key handed to the base's operator[] directly would not be lower-cased.
    using Base::operator[];

    static qeString Lower(const wchar_t* key)
    {
        qeString lower(key);
        lower.MakeLower();
        return lower;
    }
};
}
