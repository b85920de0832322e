// The registry of files in use, with a number kept per file name. Stands in
// until the playback and recording engine exists: only the numbers are kept.
#pragma once

#include "shellui/EventHandle.h"
#include "win32/sync.h"
#include "win32/types.h"

#include <map>
#include <string>

class CFileUseRegistry {
public:
    CFileUseRegistry();
    ~CFileUseRegistry();
    CFileUseRegistry(const CFileUseRegistry&) = delete;
    CFileUseRegistry& operator=(const CFileUseRegistry&) = delete;

    // File names compare without case.
    void SetNumber(LPCSTR path, int number);
    // The number kept with the name, or -1.
    int GetNumber(LPCSTR path);

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    CRITICAL_SECTION lock_;
    std::map<std::string, int, NoCase> numbers_;
    EventHandle changed_;
};
