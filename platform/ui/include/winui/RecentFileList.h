// The recent-file list of the application: paths newest first, kept in the
// profile as "File1".."FileN" of its section, shown on the menu as the
// commands ID_FILE_MRU_FILE1 onwards.
#pragma once

#include "winui/CString.h"
#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <vector>

#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_FILE_MRU_FIRST ID_FILE_MRU_FILE1
#define ID_FILE_MRU_LAST ID_FILE_MRU_FILE16

class CCmdUI;

class WINUI_API CRecentFileList {
public:
    // The entry format holds one %d, the entry's number from 1.
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    // The entry, empty past the last one.
    CString operator[](int nIndex) const;
    // Puts the path first; an entry of the same path moves up rather than twice.
    virtual void Add(LPCSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The text for the menu: a path in the current folder without its folder.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the menu items from the update's item on with one per entry
    // ("&1 name"...); with no entries the item stays, greyed.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu item's own text, for an empty list
    std::vector<CString> m_arrNames;
};
