#include "shellui/MemInfoDialog.h"

#include "resource_shell_dialogs.h"

#include <cmath>
#include <cstdio>

std::string MemoryByteSizeText(std::uint64_t bytes)
{
    char text[32];
    const double k = static_cast<double>(bytes) / 1024.0;
    const double m = k / 1024.0;
    if (k <= 1024.0)
        std::snprintf(text, sizeof text, "%3.0fKB", k);
    else if (m <= 1024.0)
        std::snprintf(text, sizeof text, "%3.2fMB", std::floor(m * 100.0) / 100.0);
    else
        std::snprintf(text, sizeof text, "%.2fGB", std::floor(m / 1024.0 * 100.0) / 100.0);
    return text;
}

CQVTMemInfoDialog::CQVTMemInfoDialog(CWnd* parent, int filesStored, std::uint64_t bytesStored, int filesNotStored,
                                     std::uint64_t bytesNotStored)
    : CDialog(IDD_MEMORY_INFO, parent), filesStored_(filesStored), bytesStored_(bytesStored),
      filesNotStored_(filesNotStored), bytesNotStored_(bytesNotStored)
{
}

BOOL CQVTMemInfoDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MEMORY_FILES_STORED, (" " + std::to_string(filesStored_)).c_str());
    SetDlgItemText(IDC_MEMORY_BYTES_STORED, (" " + MemoryByteSizeText(bytesStored_)).c_str());
    SetDlgItemText(IDC_MEMORY_FILES_NOT_STORED, (" " + std::to_string(filesNotStored_)).c_str());
    SetDlgItemText(IDC_MEMORY_BYTES_NOT_STORED, (" " + MemoryByteSizeText(bytesNotStored_)).c_str());
    return TRUE;
}
