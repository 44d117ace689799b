#pragma once

#include "Modules/Packages/IPackages.h"

class CPackagesInstance : public IPackages
{
public:
    CPackagesInstance();
    ~CPackagesInstance() override;

    void Shutdown() override;
    bool Load(const wchar_t* path, bool clear, const wchar_t* packageName) override;
    bool HasSection(const wchar_t* section) override;
    bool ClearPackage(const wchar_t* packageName) override;
    const wchar_t* GetBasePath() override;
    bool GetSection(const wchar_t* section, QuorrelGames::qeArray<stPackageBlock, const stPackageBlock&>& out) override;
    bool FindStringId(const wchar_t* text, QuorrelGames::qeString& out) override;
    int GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) override;
    float GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue) override;
    bool GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out) override;
    bool GetIntPair(const wchar_t* section, const wchar_t* key, int out[2]) override;
    bool GetIntSize(const wchar_t* section, const wchar_t* key, int out[2]) override;
    bool GetInt4(const wchar_t* section, const wchar_t* key, int out[4]) override;
    bool GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out) override;
    bool GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4]) override;
    bool GetVector3(const wchar_t* section, const wchar_t* key, float out[3]) override;
    bool GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3]) override;
    bool GetVector2(const wchar_t* section, const wchar_t* key, float out[2]) override;
    bool GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2]) override;
    bool GetNumberedIntList(const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<int, int>& out) override;
    bool GetNumberedVector2List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out) override;
    bool GetNumberedVector3List(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& out) override;
    bool GetNumberedStringList(
        const wchar_t* section, const wchar_t* prefix,
        QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out) override;
    bool GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) override;
    bool GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out) override;
    bool GetFloatList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<float, float>& out) override;
};
