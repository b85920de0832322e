#include "shellui/neighbours/FileUseRegistry.h"

#include <strings.h>

bool CFileUseRegistry::NoCase::operator()(const std::string& a, const std::string& b) const
{
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

CFileUseRegistry::CFileUseRegistry()
{
    InitializeCriticalSection(&lock_);
}

CFileUseRegistry::~CFileUseRegistry()
{
    EnterCriticalSection(&lock_);
    numbers_.clear();
    LeaveCriticalSection(&lock_);
    DeleteCriticalSection(&lock_);
}

void CFileUseRegistry::SetNumber(LPCSTR path, int number)
{
    if (path == nullptr)
        return;
    EnterCriticalSection(&lock_);
    numbers_[path] = number;
    LeaveCriticalSection(&lock_);
}

int CFileUseRegistry::GetNumber(LPCSTR path)
{
    if (path == nullptr)
        return -1;
    EnterCriticalSection(&lock_);
    const auto found = numbers_.find(path);
    const int number = found == numbers_.end() ? -1 : found->second;
    LeaveCriticalSection(&lock_);
    return number;
}
