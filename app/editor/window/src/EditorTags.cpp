// Edit Tag Information: the tag dialog of the document's file kind on the
// matching record, after which every other format's record is filled from
// it, so the document carries the same tags whatever it is saved as. The
// tags of a compressed or DSD source are written into that file at once.
#include "editorwindow/WaveEditorFrame.h"

#include "document/FileKinds.h"
#include "editor/TagFileWrite.h"
#include "editorwindow/TagEditing.h"
#include "editorwindow/WaveInfoDialogs.h"
#include "resource_tags.h"
#include "shell/SettingsStore.h"
#include "shellui/MainFrame.h"

#include <cstdio>

bool CQVTWaveEditFrame::HasTagDialog() const
{
    return HasTagEditor(static_cast<int>(model_.fileKind));
}

void CQVTWaveEditFrame::OnUpdateEditTagInformation(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsPlayerBusy() && HasTagDialog());
}

void CQVTWaveEditFrame::OnEditTagInformation()
{
    if (IsPlayerBusy())
        return;
    const int kind = static_cast<int>(model_.fileKind);
    EditorTagRecords& tags = model_.Tags();
    if (kind == EDFILE_WAVE)
        EditInfoTags();
    else if (EditTagsOfKind(kind, tags))
        StoreTagsInSource(kind);
    tags.FillTagRecords(kind);
}

// The file then holds what the record holds, so the document stays as it
// was; a failed write leaves the file alone and the change to a later save.
void CQVTWaveEditFrame::StoreTagsInSource(int kind)
{
    if (WriteTagsToFile(kind, model_.Tags(), model_.sourcePath.c_str()) == TAG_WRITE_DONE)
        return;
    CString message;
    message.Format(IDS_TAG_WRITE_FAILED, model_.sourcePath.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (!model_.Tags().SnapshotTaken())
        model_.modified = true;
}

void CQVTWaveEditFrame::EditInfoTags()
{
    CWaveInfoText& info = model_.Tags().info;
    CQVTWaveInfoDlg dialog(FALSE, nullptr);
    dialog.copyright = info.copyright;
    dialog.artist = info.artist;
    dialog.title = info.title;
    dialog.comment = info.comment;
    dialog.addDefault = ReadIntSetting("WaveInfoDefault", "DefaultSet", 0, kSettingsFileName, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    const bool changed = info.copyright != dialog.copyright || info.artist != dialog.artist ||
                         info.title != dialog.title || info.comment != dialog.comment;
    info.copyright = dialog.copyright;
    info.artist = dialog.artist;
    info.title = dialog.title;
    info.comment = dialog.comment;
    char flag[8];
    std::snprintf(flag, sizeof flag, "%d", dialog.addDefault);
    WriteStringSetting("WaveInfoDefault", "DefaultSet", flag, kSettingsFileName, TRUE);
    if (changed && !model_.Tags().SnapshotTaken())
        model_.modified = true;
}
