#include "editorwindow/SaveAsDialog.h"

#include "editorwindow/SaveFormats.h"
#include "resource_editor_window.h"
#include "winui/WinApp.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>

namespace {

// The extensions the writer's kinds are known by, with their other spellings.
bool ExtensionOfFormat(const std::string& extension, const SaveFormat& format)
{
    const char* own = format.extension;
    if (::strcasecmp(extension.c_str(), own) == 0)
        return true;
    return (::strcasecmp(own, "aif") == 0 && ::strcasecmp(extension.c_str(), "aiff") == 0) ||
           (::strcasecmp(own, "au") == 0 && ::strcasecmp(extension.c_str(), "snd") == 0);
}

bool WritableKindExtension(const std::string& extension)
{
    for (int i = 0; i < SaveFormatCount(); ++i)
        if (ExtensionOfFormat(extension, SaveFormatAt(i)))
            return true;
    return false;
}

} // namespace

std::string WithSaveExtension(const std::string& path, int formatIndex)
{
    const SaveFormat& format = SaveFormatAt(formatIndex);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string extension = hasExtension ? path.substr(dot + 1) : std::string();
    if (hasExtension && ExtensionOfFormat(extension, format))
        return path;
    const std::string stem = hasExtension && WritableKindExtension(extension) ? path.substr(0, dot) : path;
    return stem + "." + format.extension;
}

CSaveAsDialog::CSaveAsDialog(const char* fileName, int formatIndex, const char* filter, CWnd* parent)
    : CFileDialog(FALSE, SaveFormatAt(formatIndex).extension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  filter, parent),
      defaultExtension_(SaveFormatAt(formatIndex).extension)
{
    m_ofn.nFilterIndex = static_cast<DWORD>(formatIndex + 1);
    m_ofn.lpstrDefExt = defaultExtension_.c_str();
}

void CSaveAsDialog::OnTypeChange()
{
    // A name typed without extension gets the chosen type's.
    defaultExtension_ = SaveFormatAt(ChosenFormat()).extension;
    m_ofn.lpstrDefExt = defaultExtension_.c_str();
    CWnd* dialog = GetParent();
    if (!dialog)
        return;
    std::string name;
    dialog->GetDlgItemText(IDC_FILEDLG_NAME, name);
    if (!name.empty() && name.find_first_of("*?\"") == std::string::npos)
        SetControlText(IDC_FILEDLG_NAME, WithSaveExtension(name, ChosenFormat()).c_str());
}

BOOL CSaveAsDialog::OnFileNameOK()
{
    const std::string chosen = m_ofn.lpstrFile;
    const std::string path = WithSaveExtension(chosen, ChosenFormat());
    if (path == chosen)
        return FALSE;
    if (path.size() + 1 > m_ofn.nMaxFile)
        return TRUE;
    // The dialog asked about the name as typed: the file really written is asked about here.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        CString question;
        question.Format(IDS_EDITOR_SAVE_REPLACE, path.c_str());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
            return TRUE;
    }
    std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    return FALSE;
}
