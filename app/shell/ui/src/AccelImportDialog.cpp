#include "shellui/AccelImportDialog.h"

#include "resource_shortcutdlg.h"
#include "shell/AppFolders.h"
#include "win32/files.h"

namespace {

// Each edition's file under the base folder, the preferred one first.
struct EditionFiles {
    const char* first;
    const char* second;
};
constexpr EditionFiles kEditionFiles[kEarlierEditionCount] = {
    {"Quorlen80Zenith64/qrl8Zenith.acc", "Quorlen80Zenith/qrl8Zenith.acc"},
    {"Quorlen70Zenith/qrl7Zenith.acc", nullptr},
    {"Quorlen70Lumen/qrl7Lumen.acc", nullptr},
    {"Quorlen60Zenith/qrl6Zenith.acc", nullptr},
    {"Quorlen60Lumen/qrl6Lumen.acc", nullptr},
};

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

IMPLEMENT_DYNAMIC(CAccelImportDlg, CQVTDialog)

CAccelImportDlg::CAccelImportDlg(CWnd* pParent) : CQVTDialog(IDD_ACCEL_IMPORT, pParent) {}

BOOL CAccelImportDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    CheckRadioButton(IDC_ACCEL_IMPORT_80ZENITH, IDC_ACCEL_IMPORT_FILE, IDC_ACCEL_IMPORT_80ZENITH + m_nChoice);
    return TRUE;
}

void CAccelImportDlg::OnOK()
{
    for (int choice = 0; choice <= kImportChoiceFile; ++choice)
        if (IsDlgButtonChecked(IDC_ACCEL_IMPORT_80ZENITH + choice))
            m_nChoice = choice;
    CQVTDialog::OnOK();
}

std::string ShortcutImportBaseFolder()
{
    std::string folder = UserSettingsFolder();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const std::size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string FindEarlierEditionShortcutFile(int choice)
{
    if (choice < 0 || choice >= kEarlierEditionCount)
        return {};
    const std::string base = ShortcutImportBaseFolder() + "/";
    for (const char* file : {kEditionFiles[choice].first, kEditionFiles[choice].second})
        if (file && IsFile(base + file))
            return base + file;
    return {};
}
