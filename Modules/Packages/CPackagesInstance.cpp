#include "Modules/Packages/CPackagesInstance.h"

// The frame of the settings store; packages, strings and reads come with its own work.
CPackagesInstance::CPackagesInstance() = default;
CPackagesInstance::~CPackagesInstance() = default;
void CPackagesInstance::Shutdown() {}
bool CPackagesInstance::Load(const wchar_t* path, bool clear, const wchar_t* packageName) { return false; }
bool CPackagesInstance::HasSection(const wchar_t* section) { return false; }
bool CPackagesInstance::ClearPackage(const wchar_t* packageName) { return false; }
const wchar_t* CPackagesInstance::GetBasePath() { return L""; }
bool CPackagesInstance::GetSection(const wchar_t* section, QuorrelGames::qeArray<stPackageBlock, const stPackageBlock&>& out) { return false; }
bool CPackagesInstance::FindStringId(const wchar_t* text, QuorrelGames::qeString& out) { return false; }
int CPackagesInstance::GetInt(const wchar_t* section, const wchar_t* key, int defaultValue) { return defaultValue; }
float CPackagesInstance::GetFloat(const wchar_t* section, const wchar_t* key, float defaultValue) { return defaultValue; }
bool CPackagesInstance::GetString(const wchar_t* section, const wchar_t* key, QuorrelGames::qeString& out) { return false; }
bool CPackagesInstance::GetIntPair(const wchar_t* section, const wchar_t* key, int out[2]) { return false; }
bool CPackagesInstance::GetIntSize(const wchar_t* section, const wchar_t* key, int out[2]) { return false; }
bool CPackagesInstance::GetInt4(const wchar_t* section, const wchar_t* key, int out[4]) { return false; }
bool CPackagesInstance::GetColour(const wchar_t* section, const wchar_t* key, unsigned int& out) { return false; }
bool CPackagesInstance::GetColourBytes(const wchar_t* section, const wchar_t* key, unsigned char out[4]) { return false; }
bool CPackagesInstance::GetVector3(const wchar_t* section, const wchar_t* key, float out[3]) { return false; }
bool CPackagesInstance::GetVector3Size(const wchar_t* section, const wchar_t* key, float out[3]) { return false; }
bool CPackagesInstance::GetVector2(const wchar_t* section, const wchar_t* key, float out[2]) { return false; }
bool CPackagesInstance::GetVector2Size(const wchar_t* section, const wchar_t* key, float out[2]) { return false; }
bool CPackagesInstance::GetNumberedIntList(const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<int, int>& out) { return false; }
bool CPackagesInstance::GetNumberedVector2List( const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<QuorrelGames::tagPOINT2D, const QuorrelGames::tagPOINT2D&>& out) { return false; }
bool CPackagesInstance::GetNumberedVector3List( const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<QuorrelGames::tagPOINT3D, const QuorrelGames::tagPOINT3D&>& out) { return false; }
bool CPackagesInstance::GetNumberedStringList( const wchar_t* section, const wchar_t* prefix, QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&>& out) { return false; }
bool CPackagesInstance::GetBool(const wchar_t* section, const wchar_t* key, bool defaultValue) { return false; }
bool CPackagesInstance::GetIntList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<int, int>& out) { return false; }
bool CPackagesInstance::GetFloatList(const wchar_t* section, const wchar_t* key, QuorrelGames::qeArray<float, float>& out) { return false; }
