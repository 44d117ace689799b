/*
 * Declares the abstract settings-store module as a CGameModule whose members are all pure virtual,
 * so every behaviour lives in an implementing class. Packages are loaded from a path under a
 * package name and can be dropped by that name, and values are read by section and key. GetInt,
 * GetFloat and GetBool return the value and take a fallback, while the other readers return bool
 * and write into caller-owned outputs.
 */
#pragma once

#include "foundation/CGameModule.h"
#include "foundation/stPackageBlock.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"
#include "platform/base/Utils/tagPOINT2D.h"
#include "platform/base/Utils/tagPOINT3D.h"

// The settings store: XML settings packages read by section and key.
struct IPackages : public CGameModule
{
    // Takes a package name alongside the path, the same kind of argument ClearPackage accepts.
    virtual bool Load(const wchar_t* path, bool clear, const wchar_t* packageName) = 0;
    virtual bool HasSection(const wchar_t* section) = 0;
    virtual bool ClearPackage(const wchar_t* packageName) = 0;
    virtual const wchar_t* GetBasePath() = 0;
    // Fills out with the section's entries as stPackageBlock records.
    virtual bool GetSection(const wchar_t* section,
                            QuorrelGames::qeArray<stPackageBlock, const stPackageBlock&>& out) = 0;
    virtual bool FindStringId(const wchar_t* text, QuorrelGames::qeString& out) = 0;
    virtual int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) = 0;
    virtual float GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue) = 0;
    virtual bool GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out) = 0;
    // The fixed-size array readers write 2, 3 or 4 elements, so the caller's array must hold at
    // least that many.
    virtual bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2]) = 0;
    virtual bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2]) = 0;
    virtual bool GetInt4(const wchar_t* section, const wchar_t* key, int out[4]) = 0;
    // Colour is read either packed into one unsigned int here or, through GetColourBytes, as four
    // separate bytes.
    virtual bool GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out) = 0;
    virtual bool GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4]) = 0;
    virtual bool GetVector3(const wchar_t* section, const wchar_t* key, float out[3]) = 0;
    virtual bool GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3]) = 0;
    virtual bool GetVector2(const wchar_t* section, const wchar_t* key, float out[2]) = 0;
    virtual bool GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2]) = 0;
    // The numbered list readers take a key prefix rather than a full key and fill a qeArray of the
    // element type.
    virtual bool GetNumberedIntList(const wchar_t* section, const wchar_t* prefix,
                                    QuorrelGames::qeArray<int, int>& out) = 0;
    virtual bool GetNumberedVector2List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out) = 0;
    virtual bool GetNumberedVector3List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& out) = 0;
    virtual bool GetNumberedStringList(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out) = 0;
    virtual bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) = 0;
    // Unlike the numbered lists, GetIntList and GetFloatList read their list from a single key.
    virtual bool GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out) = 0;
    virtual bool GetFloatList(const wchar_t* section, const wchar_t* key,
                              QuorrelGames::qeArray<float, float>& out) = 0;
};
