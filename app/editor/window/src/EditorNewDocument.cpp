// A new document, empty or from a clipboard: an empty one's format from the
// new-file settings and dialog; either gets the untitled name and the INFO
// defaults.
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/NewFileDialogs.h"
#include "editor/DocumentCommands.h"
#include "resource_new_file_dialogs.h"
#include "shell/SettingsStore.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMostUntitled = 99;

// The INFO text of a key that could be read.
void TakeDefault(const char* key, std::string* text)
{
    char value[257] = {};
    constexpr char kMissing[] = "\x01";
    ReadStringSetting("WaveInfoDefault", key, kMissing, value, sizeof value, kSettingsFileName, TRUE);
    if (std::strcmp(value, kMissing) != 0)
        *text = value;
}

} // namespace

std::string CQVTWaveEditFrame::MakeUntitledName() const
{
    CString prefix;
    prefix.LoadString(IDS_UNTITLED_FILE);
    const std::string head = prefix.GetString();
    int n = 1;
    if (CQVTMDIFrame* frame = GetMainFrame())
        for (CQVTWaveEditMan* other = frame->FindBottomWaveEditor(); other; other = frame->FindPreviousWaveEditor(other)) {
            if (other == this)
                continue;
            std::string title;
            other->GetWindowText(title);
            if (title.compare(0, head.size(), head) == 0)
                n = std::max(n, std::atoi(title.c_str() + head.size()) + 1);
        }
    return head + std::to_string(std::min(n, kMostUntitled));
}

void CQVTWaveEditFrame::CreateNewDocument()
{
    const NewFileFormat stored = ReadNewFileFormat();
    NewFileFormat format = stored;
    if (OptionsStartupSettings().NewFileSkip == 0) {
        CQVTWaveNewWaveCheckDialog dialog(this, &format);
        if (dialog.DoModal() == IDOK)
            WriteNewFileFormat(format);
        else
            format = stored; // a cancelled dialog still makes the document, with the values read
    }
    const bool dsd = format.dsd == 1;
    NewDocument(model_, {format.rate, format.bits, format.channels, dsd ? format.dsdRate : 0u}, Controller());
    PresentUntitledDocument(dsd ? ".dsf" : "");
}

void CQVTWaveEditFrame::CreateDocumentFromClipboard(const EditClipboard& clip)
{
    NewFromClipboard(model_, clip);
    PresentUntitledDocument("");
}

void CQVTWaveEditFrame::PresentUntitledDocument(const char* suffix)
{
    const std::string name = MakeUntitledName() + suffix;
    // The name is the title only: with no file behind it, Save asks for one.
    model_.sourcePath.clear();
    windowNumber_ = 0;
    SetWindowText(name.c_str());
    if (const HWND client = ::GetParent(m_hWnd))
        ::SendMessage(client, WM_MDIREFRESHMENU, 0, 0);
    if (ReadIntSetting("WaveInfoDefault", "DefaultSet", 0, kSettingsFileName, TRUE) != 0) {
        CWaveInfoText& info = model_.Tags().info;
        TakeDefault("Copyright", &info.copyright);
        TakeDefault("Artist", &info.artist);
    }
    AttachDocumentToViews(TRUE);
    OnMarkersChanged();
}
