// The application's profile on the registry of winbase.
#include "winui/WinApp.h"
#include "winui/Resources.h"

#include "win32/errors.h"

#include <cstring>
#include <vector>

namespace {

// Deletes a key with everything under it.
void DeleteTree(HKEY parent, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    for (;;) {
        char sub[256];
        DWORD size = sizeof sub;
        if (RegEnumKeyExA(key, 0, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        DeleteTree(key, sub);
    }
    RegCloseKey(key);
    RegDeleteKeyA(parent, name);
}

} // namespace

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    registryKey_ = lpszRegistryKey ? lpszRegistryKey : "";
    profileName_ = m_pszAppName ? m_pszAppName : "";
    m_pszRegistryKey = registryKey_.c_str();
    m_pszProfileName = profileName_.c_str();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    const std::string name = winui::LoadResourceString(nIDRegistryKey);
    SetRegistryKey(name.c_str());
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (registryKey_.empty() || profileName_.empty())
        return nullptr;
    const std::string path = "Software\\" + registryKey_ + "\\" + profileName_;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection)
{
    if (!lpszSection || !*lpszSection)
        return nullptr;
    const HKEY app = GetAppRegistryKey();
    if (!app)
        return nullptr;
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExA(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr);
    RegCloseKey(app);
    return status == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return static_cast<UINT>(nDefault);
    DWORD type = 0, value = 0, size = sizeof value;
    const LSTATUS status =
        RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    const CString fallback(lpszDefault);
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return fallback;
    DWORD type = 0, size = 0;
    LSTATUS status = RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size);
    CString text;
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<BYTE> data(size + 1, 0);
        status = RegQueryValueExA(key, lpszEntry, nullptr, &type, data.data(), &size);
        // The stored bytes need not end with their NUL.
        text = reinterpret_cast<const char*>(data.data());
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? text : fallback;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    DWORD type = 0, size = 0;
    LSTATUS status = RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS && type == REG_BINARY) {
        auto* data = new BYTE[size > 0 ? size : 1];
        status = RegQueryValueExA(key, lpszEntry, nullptr, &type, data, &size);
        if (status == ERROR_SUCCESS) {
            *ppData = data;
            *pBytes = size;
        } else {
            delete[] data;
        }
    }
    RegCloseKey(key);
    return *ppData != nullptr;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    const DWORD value = static_cast<DWORD>(nValue);
    const LSTATUS status =
        RegSetValueExA(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (!lpszSection || !*lpszSection)
        return FALSE;
    if (!lpszEntry) {
        const HKEY app = GetAppRegistryKey();
        if (!app)
            return FALSE;
        DeleteTree(app, lpszSection);
        RegCloseKey(app);
        return TRUE;
    }
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    LSTATUS status;
    if (!lpszValue)
        status = RegDeleteValueA(key, lpszEntry);
    else
        status = RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                static_cast<DWORD>(std::strlen(lpszValue) + 1));
    RegCloseKey(key);
    // Deleting what is not there leaves the profile as asked.
    return status == ERROR_SUCCESS || (!lpszValue && status == ERROR_FILE_NOT_FOUND);
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (!pData && nBytes > 0)
        return FALSE;
    const HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    const LSTATUS status = RegSetValueExA(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
