// CString: the class library's text class. UTF-8 bytes; lengths and
// positions count bytes (char), as the single-byte build of the library does.
// Out-of-range positions are clamped, never undefined.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <cstdarg>
#include <string>

class WINUI_API CString {
public:
    CString() = default;
    CString(LPCSTR psz) : s_(psz ? psz : "") {} // NOLINT: converts as the library's does
    CString(LPCSTR pch, int nLength) : s_(pch ? std::string(pch, nLength > 0 ? static_cast<size_t>(nLength) : 0) : "") {}
    CString(char ch, int nRepeat = 1) : s_(nRepeat > 0 ? static_cast<size_t>(nRepeat) : 0, ch) {}
    CString(const std::string& s) : s_(s) {} // NOLINT

    CString& operator=(LPCSTR psz)
    {
        s_ = psz ? psz : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        s_.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        s_ += s.s_;
        return *this;
    }
    CString& operator+=(LPCSTR psz)
    {
        if (psz)
            s_ += psz;
        return *this;
    }
    CString& operator+=(char ch)
    {
        s_ += ch;
        return *this;
    }

    operator LPCSTR() const { return s_.c_str(); }
    LPCSTR GetString() const { return s_.c_str(); }
    const std::string& str() const { return s_; }

    int GetLength() const { return static_cast<int>(s_.size()); }
    BOOL IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    // '\0' outside the text.
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }

    // A writable buffer of at least nMinBufLength characters (and the NUL);
    // ReleaseBuffer ends the text at nNewLength, or at its first NUL for -1.
    LPSTR GetBuffer(int nMinBufLength = 0);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // The string of that id is the format.
    void Format(UINT nFormatID, ...);
    void FormatV(LPCSTR pszFormat, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormat(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // The string of the id in the user-interface language; FALSE (and empty) when there is none.
    BOOL LoadString(UINT nID);

    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;
    // -1 when not found.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    // Each returns the count of what it changed, or the new length.
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // ASCII letters only: UTF-8 sequences stay as they are.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& TrimLeft(LPCSTR pszTargets);
    CString& TrimRight(LPCSTR pszTargets);

    // The next token after iStart, skipping leading delimiters; iStart -1
    // and an empty result once no token remains.
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

private:
    std::string s_;
};

WINUI_API CString operator+(const CString& a, const CString& b);
WINUI_API CString operator+(const CString& a, LPCSTR b);
WINUI_API CString operator+(LPCSTR a, const CString& b);
WINUI_API CString operator+(const CString& a, char b);
WINUI_API CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
