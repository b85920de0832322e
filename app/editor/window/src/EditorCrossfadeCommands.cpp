// Cut and paste with a cross-fade at the joints (the cross-fade window's
// buttons), and the Insert key's choice between inserting and overwriting
// that Paste follows.
#include "editorwindow/WaveEditorFrame.h"

#include "dialogs/CutPasteCrossfadeSettings.h"
#include "editor/CrossfadeCommands.h"
#include "editorwindow/OverwriteMode.h"
#include "resource_editor_window.h"
#include "shellui/MainFrame.h"
#include "winui/Session.h"

namespace {

// The toggle is the keyboard's, so every editor shares it.
bool g_overwrite = false;

CrossfadeSettings CurrentCrossfade()
{
    CrossfadeSettings settings;
    settings.milliseconds = GetCutPasteCrossfadeTime();
    settings.type = GetCutPasteCrossfadeType();
    return settings;
}

} // namespace

bool IsOverwriteMode()
{
    return g_overwrite;
}

void ToggleOverwriteMode()
{
    g_overwrite = !g_overwrite;
    ShowInsertOverwriteState();
}

void ShowInsertOverwriteState()
{
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && ::IsWindow(frame->GetStatusBar().m_hWnd))
        frame->GetStatusBar().SetPaneText(2, winui::LoadResourceString(g_overwrite ? IDS_EDITOR_OVERWRITE
                                                                                   : IDS_EDITOR_INSERT)
                                                 .c_str());
}

void CQVTWaveEditFrame::OnCutWithCrossfade()
{
    if (CanCutWithCrossfade())
        AfterEdit(CutWithCrossfade(model_, CurrentCrossfade()) == 1);
}

void CQVTWaveEditFrame::OnPasteWithCrossfade()
{
    if (CanPasteWithCrossfade())
        AfterEdit(PasteWithCrossfade(model_, CurrentCrossfade(), IsOverwriteMode()) == 1);
}

void CQVTWaveEditFrame::OnUpdateCutWithCrossfade(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanCutWithCrossfade());
}

void CQVTWaveEditFrame::OnUpdatePasteWithCrossfade(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPasteWithCrossfade());
}
