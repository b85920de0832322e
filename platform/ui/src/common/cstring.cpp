// CString: std::string underneath, with the library's clamping of positions.
#include "winui/CString.h"
#include "winui/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

size_t Clamp(int value, size_t limit)
{
    return value <= 0 ? 0 : std::min(static_cast<size_t>(value), limit);
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

char CString::GetAt(int nIndex) const
{
    return nIndex >= 0 && static_cast<size_t>(nIndex) < s_.size() ? s_[static_cast<size_t>(nIndex)] : '\0';
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < s_.size())
        s_[static_cast<size_t>(nIndex)] = ch;
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > 0 && static_cast<size_t>(nMinBufLength) > s_.size())
        s_.resize(static_cast<size_t>(nMinBufLength), '\0');
    return s_.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    s_.resize(nNewLength > 0 ? static_cast<size_t>(nNewLength) : 0, '\0');
    return s_.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        s_.resize(std::strlen(s_.c_str()));
    else
        s_.resize(std::min(static_cast<size_t>(nNewLength), s_.size()));
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        s_.clear();
        return;
    }
    va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (n < 0) {
        s_.clear();
        return;
    }
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pszFormat, args);
    out.resize(static_cast<size_t>(n));
    s_ = std::move(out);
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    const std::string format = winui::LoadResourceString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    FormatV(format.c_str(), args);
#pragma GCC diagnostic pop
    va_end(args);
}

void CString::AppendFormat(LPCSTR pszFormat, ...)
{
    CString tail;
    va_list args;
    va_start(args, pszFormat);
    tail.FormatV(pszFormat, args);
    va_end(args);
    s_ += tail.s_;
}

BOOL CString::LoadString(UINT nID)
{
    s_ = winui::LoadResourceString(nID);
    return !s_.empty();
}

int CString::Compare(LPCSTR psz) const
{
    const int r = std::strcmp(s_.c_str(), psz ? psz : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCSTR psz) const
{
    const char* a = s_.c_str();
    const char* b = psz ? psz : "";
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(AsciiLower(*a));
        const auto cb = static_cast<unsigned char>(AsciiLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const size_t first = Clamp(nFirst, s_.size());
    return CString(s_.substr(first, Clamp(nCount, s_.size() - first)));
}

CString CString::Left(int nCount) const
{
    return CString(s_.substr(0, Clamp(nCount, s_.size())));
}

CString CString::Right(int nCount) const
{
    const size_t n = Clamp(nCount, s_.size());
    return CString(s_.substr(s_.size() - n));
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const
{
    return Left(static_cast<int>(std::strspn(s_.c_str(), pszCharSet ? pszCharSet : "")));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(s_.c_str(), pszCharSet ? pszCharSet : "")));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || static_cast<size_t>(nStart) >= s_.size())
        return -1;
    const size_t at = s_.find(ch, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    if (!pszSub || nStart < 0 || static_cast<size_t>(nStart) > s_.size())
        return -1;
    const size_t at = s_.find(pszSub, static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = s_.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    const size_t at = s_.find_first_of(pszCharSet ? pszCharSet : "");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : s_)
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    return n;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const std::string from(pszOld), to(pszNew ? pszNew : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (size_t at; (at = s_.find(from, pos)) != std::string::npos; pos = at + from.size(), ++n)
        out.append(s_, pos, at - pos).append(to);
    if (n > 0) {
        out.append(s_, pos, std::string::npos);
        s_ = std::move(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    const size_t before = s_.size();
    s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int nIndex, char ch)
{
    s_.insert(Clamp(nIndex, s_.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    if (psz)
        s_.insert(Clamp(nIndex, s_.size()), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const size_t at = Clamp(nIndex, s_.size());
    s_.erase(at, Clamp(nCount, s_.size() - at));
    return GetLength();
}

CString& CString::MakeUpper()
{
    std::transform(s_.begin(), s_.end(), s_.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(s_.begin(), s_.end(), s_.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(s_.begin(), s_.end());
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    s_.erase(s_.begin(), std::find_if_not(s_.begin(), s_.end(), IsSpace));
    return *this;
}

CString& CString::TrimRight()
{
    s_.erase(std::find_if_not(s_.rbegin(), s_.rend(), IsSpace).base(), s_.end());
    return *this;
}

CString& CString::Trim(char ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::TrimLeft(char ch)
{
    s_.erase(0, s_.find_first_not_of(ch));
    return *this;
}

CString& CString::TrimRight(char ch)
{
    const size_t last = s_.find_last_not_of(ch);
    s_.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets)
{
    s_.erase(0, s_.find_first_not_of(pszTargets ? pszTargets : ""));
    return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets)
{
    const size_t last = s_.find_last_not_of(pszTargets ? pszTargets : "");
    s_.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    if (iStart < 0 || static_cast<size_t>(iStart) >= s_.size()) {
        iStart = -1;
        return CString();
    }
    const char* set = pszTokens ? pszTokens : "";
    const size_t begin = s_.find_first_not_of(set, static_cast<size_t>(iStart));
    if (begin == std::string::npos) {
        iStart = -1;
        return CString();
    }
    size_t end = s_.find_first_of(set, begin);
    if (end == std::string::npos)
        end = s_.size();
    iStart = static_cast<int>(end + 1);
    return CString(s_.substr(begin, end - begin));
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.str() + b.str());
}

CString operator+(const CString& a, LPCSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
