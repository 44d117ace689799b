/*
 * Reads settings from the Packages module. Each getter names a section and a key, or a key prefix
 * for the numbered lists, and forwards to the module without a check. Scalar getters pass a
 * caller's default along with the request. The others fill an out parameter and report through
 * their bool, so out should be read only when they return true.
 */
#pragma once

#include "foundation/CModuleWrapper.h"
#include "foundation/IPackages.h"

// The settings store.
class CPackages : public CTypedModuleWrapper<IPackages>
{
public:
    // Each CPackages built looks the module up by name, so one kept for a run of reads saves
    // repeated look-ups.
    CPackages() : CTypedModuleWrapper(L"Packages") {}

    bool HasSection(const wchar_t* section) { return m_typed->HasSection(section); }
    bool ClearPackage(const wchar_t* packageName) { return m_typed->ClearPackage(packageName); }
    const wchar_t* GetBasePath() { return m_typed->GetBasePath(); }
    bool FindStringId(const wchar_t* text, QuorrelGames::qeString& out) { return m_typed->FindStringId(text, out); }
    // The default goes to the module together with the section and key.
    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue)
    {
        return m_typed->GetInt(section, key, defaultValue);
    }
    float GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue)
    {
        return m_typed->GetFloat(section, key, defaultValue);
    }
    bool GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out)
    {
        return m_typed->GetString(section, key, out);
    }
    // out holds two ints.
    bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2])
    {
        return m_typed->GetIntPair(section, key, out);
    }
    bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2])
    {
        return m_typed->GetIntSize(section, key, out);
    }
    // One packed colour value, where GetColourBytes gives four separate bytes.
    bool GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out)
    {
        return m_typed->GetColour(section, key, out);
    }
    bool GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4])
    {
        return m_typed->GetColourBytes(section, key, out);
    }
    // out holds three floats, and GetVector2 fills two.
    bool GetVector3(const wchar_t* section, const wchar_t* key, float out[3])
    {
        return m_typed->GetVector3(section, key, out);
    }
    bool GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3])
    {
        return m_typed->GetVector3Size(section, key, out);
    }
    bool GetVector2(const wchar_t* section, const wchar_t* key, float out[2])
    {
        return m_typed->GetVector2(section, key, out);
    }
    bool GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2])
    {
        return m_typed->GetVector2Size(section, key, out);
    }
    // Reads keys that share a prefix, unlike GetIntList and GetFloatList, which read a single key.
    bool GetNumberedVector2List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out)
    {
        return m_typed->GetNumberedVector2List(section, prefix, out);
    }
    bool GetNumberedStringList(const wchar_t* section, const wchar_t* prefix,
                               QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out)
    {
        return m_typed->GetNumberedStringList(section, prefix, out);
    }
    // Takes a default, like GetInt and GetFloat.
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue)
    {
        return m_typed->GetBool(section, key, defaultValue);
    }
    // The whole list comes from one key.
    bool GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out)
    {
        return m_typed->GetIntList(section, key, out);
    }
    bool GetFloatList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<float, float>& out)
    {
        return m_typed->GetFloatList(section, key, out);
    }
};
