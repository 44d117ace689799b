#pragma once

#include "foundation/CModuleWrapper.h"
#include "Modules/Packages/IPackages.h"

// The settings store.
class CPackages : public CTypedModuleWrapper<IPackages>
{
public:
    CPackages() : CTypedModuleWrapper(L"Packages") {}

    bool HasSection(const wchar_t* section) { return m_pTyped->HasSection(section); }
    bool ClearPackage(const wchar_t* packageName) { return m_pTyped->ClearPackage(packageName); }
    const wchar_t* GetBasePath() { return m_pTyped->GetBasePath(); }
    bool FindStringId(const wchar_t* text, QuorrelGames::qeString& out) { return m_pTyped->FindStringId(text, out); }
    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue)
    {
        return m_pTyped->GetInt(section, key, defaultValue);
    }
    float GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue)
    {
        return m_pTyped->GetFloat(section, key, defaultValue);
    }
    bool GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out)
    {
        return m_pTyped->GetString(section, key, out);
    }
    bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2])
    {
        return m_pTyped->GetIntPair(section, key, out);
    }
    bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2])
    {
        return m_pTyped->GetIntSize(section, key, out);
    }
    bool GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out)
    {
        return m_pTyped->GetColour(section, key, out);
    }
    bool GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4])
    {
        return m_pTyped->GetColourBytes(section, key, out);
    }
    bool GetVector3(const wchar_t* section, const wchar_t* key, float out[3])
    {
        return m_pTyped->GetVector3(section, key, out);
    }
    bool GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3])
    {
        return m_pTyped->GetVector3Size(section, key, out);
    }
    bool GetVector2(const wchar_t* section, const wchar_t* key, float out[2])
    {
        return m_pTyped->GetVector2(section, key, out);
    }
    bool GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2])
    {
        return m_pTyped->GetVector2Size(section, key, out);
    }
    bool GetNumberedVector2List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out)
    {
        return m_pTyped->GetNumberedVector2List(section, prefix, out);
    }
    bool GetNumberedStringList(const wchar_t* section, const wchar_t* prefix,
                               QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out)
    {
        return m_pTyped->GetNumberedStringList(section, prefix, out);
    }
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue)
    {
        return m_pTyped->GetBool(section, key, defaultValue);
    }
    bool GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out)
    {
        return m_pTyped->GetIntList(section, key, out);
    }
    bool GetFloatList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<float, float>& out)
    {
        return m_pTyped->GetFloatList(section, key, out);
    }
};
