// The memory information dialog of Help > Memory Monitor: how many files the
// memory cache holds and the memory they take, and how many it reads from
// disk with their size.
#pragma once

#include "winui/afxwin.h"

#include <cstdint>
#include <string>

class CQVTMemInfoDialog : public CDialog {
public:
    CQVTMemInfoDialog(CWnd* parent, int filesStored, std::uint64_t bytesStored, int filesNotStored,
                      std::uint64_t bytesNotStored);
    BOOL OnInitDialog() override;

private:
    int filesStored_;
    std::uint64_t bytesStored_;
    int filesNotStored_;
    std::uint64_t bytesNotStored_;
};

// "%3.0fKB" up to 1024 KB, "%3.2fMB" up to 1024 MB, else "%.2fGB"; hundredths cut, not rounded.
std::string MemoryByteSizeText(std::uint64_t bytes);
