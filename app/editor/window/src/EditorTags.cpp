// Edit Tag Information: the tag dialog of the document's file kind on the
// matching record, after which every other format's record is filled from
// it, so the document carries the same tags whatever it is saved as.
#include "editorwindow/WaveEditorFrame.h"

#include "document/FileKinds.h"
#include "editorwindow/WaveInfoDialogs.h"
#include "shell/SettingsStore.h"
#include "shellui/MainFrame.h"

#include <cstdio>

bool CQVTWaveEditFrame::HasTagDialog() const
{
    return model_.fileKind == EDFILE_WAVE;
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
    if (kind == EDFILE_WAVE)
        EditInfoTags();
    model_.Tags().FillTagRecords(kind);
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
    if (changed)
        model_.modified = true;
}
