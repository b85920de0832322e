// The editing commands of the wave editor, routed to the model, with the
// rules that enable them.
#include "editorwindow/WaveEditorFrame.h"

#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editorviews/ViewZoom.h"
#include "resource_mainframe.h"
#include "shellui/MainFrame.h"

BEGIN_MESSAGE_MAP(CQVTWaveEditFrame, CQVTWaveEditMan)
ON_WM_CREATE()
ON_WM_TIMER()
ON_MESSAGE(WM_QA_OPERATION_END, &CQVTWaveEditFrame::OnOperationEnded)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_MDIACTIVATE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_COMMAND(IDM_EDIT_UNDO, &CQVTWaveEditFrame::OnUndo)
ON_COMMAND(IDM_EDIT_REDO, &CQVTWaveEditFrame::OnRedo)
ON_COMMAND(IDM_EDIT_CUT, &CQVTWaveEditFrame::OnCut)
ON_COMMAND(IDM_EDIT_COPY, &CQVTWaveEditFrame::OnCopy)
ON_COMMAND(IDM_EDIT_PASTE, &CQVTWaveEditFrame::OnPaste)
ON_COMMAND(IDM_EDIT_TRIM, &CQVTWaveEditFrame::OnTrim)
ON_COMMAND(IDM_EDIT_ERASE, &CQVTWaveEditFrame::OnErase)
ON_COMMAND(IDM_EDIT_SELECT_ALL, &CQVTWaveEditFrame::OnSelectAll)
ON_COMMAND(IDM_EDIT_UNSELECT, &CQVTWaveEditFrame::OnUnselect)
ON_COMMAND(IDM_VIEW_DISPLAY_ALL, &CQVTWaveEditFrame::OnDisplayAll)
ON_COMMAND(IDM_VIEW_ZOOM_IN, &CQVTWaveEditFrame::OnZoomIn)
ON_COMMAND(IDM_VIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnZoomOut)
ON_COMMAND(IDM_PLAY_PLAY, &CQVTWaveEditFrame::OnPlay)
ON_COMMAND(IDM_PLAY_STOP, &CQVTWaveEditFrame::OnStop)
ON_COMMAND(IDM_FILE_SAVE, &CQVTWaveEditFrame::OnSave)
ON_COMMAND(IDM_FILE_SAVE_AS, &CQVTWaveEditFrame::OnSaveAs)
ON_COMMAND(IDM_FILE_SAVE_SELECTION, &CQVTWaveEditFrame::OnSaveSelectionAs)
ON_UPDATE_COMMAND_UI(IDM_EDIT_UNDO, &CQVTWaveEditFrame::OnUpdateUndo)
ON_UPDATE_COMMAND_UI(IDM_EDIT_REDO, &CQVTWaveEditFrame::OnUpdateRedo)
ON_UPDATE_COMMAND_UI(IDM_EDIT_CUT, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_COPY, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_TRIM, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_ERASE, &CQVTWaveEditFrame::OnUpdateSelectionEdit)
ON_UPDATE_COMMAND_UI(IDM_EDIT_PASTE, &CQVTWaveEditFrame::OnUpdatePaste)
ON_UPDATE_COMMAND_UI(IDM_EDIT_SELECT_ALL, &CQVTWaveEditFrame::OnUpdateSelectAll)
ON_UPDATE_COMMAND_UI(IDM_EDIT_UNSELECT, &CQVTWaveEditFrame::OnUpdateUnselect)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_IN, &CQVTWaveEditFrame::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(IDM_VIEW_ZOOM_OUT, &CQVTWaveEditFrame::OnUpdateZoomOut)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE, &CQVTWaveEditFrame::OnUpdateSave)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE_AS, &CQVTWaveEditFrame::OnUpdateSaveAs)
ON_UPDATE_COMMAND_UI(IDM_FILE_SAVE_SELECTION, &CQVTWaveEditFrame::OnUpdateSaveSelectionAs)
END_MESSAGE_MAP()

bool CQVTWaveEditFrame::EditingLocked() const
{
    return model_.nativeDsd || model_.transportRunning || model_.scrubbing || model_.previewing;
}

void CQVTWaveEditFrame::AfterEdit(bool changed)
{
    if (!changed)
        return;
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->UpdateCutPasteCrossfadeWindow();
}

void CQVTWaveEditFrame::UndoTo(int count)
{
    if (!EditingLocked())
        UndoEdits(model_, count);
}

void CQVTWaveEditFrame::RedoTo(int count)
{
    if (!EditingLocked())
        RedoEdits(model_, count);
}

void CQVTWaveEditFrame::OnUndo()
{
    if (model_.Undo().CanUndo())
        UndoTo(0);
}

void CQVTWaveEditFrame::OnRedo()
{
    if (model_.Undo().CanRedo())
        RedoTo(0);
}

void CQVTWaveEditFrame::OnCut()
{
    AfterEdit(!EditingLocked() && !IsPlayerBusy() && CutSelection(model_));
}

void CQVTWaveEditFrame::OnCopy()
{
    if (!EditingLocked() && !IsPlayerBusy())
        AfterEdit(CopySelection(model_));
}

void CQVTWaveEditFrame::OnPaste()
{
    if (!EditingLocked() && !GetEditorClipboard().IsEmpty())
        AfterEdit(PasteClipboard(model_, false));
}

void CQVTWaveEditFrame::OnTrim()
{
    if (!EditingLocked() && !IsPlayerBusy())
        TrimSelection(model_);
}

void CQVTWaveEditFrame::OnErase()
{
    if (!EditingLocked() && !IsPlayerBusy())
        EraseSelection(model_);
}

void CQVTWaveEditFrame::OnSelectAll()
{
    if (!model_.transportRunning && !model_.previewing)
        model_.SelectAll();
}

void CQVTWaveEditFrame::OnUnselect()
{
    if (!model_.transportRunning && !model_.previewing)
        model_.ClearSelection();
}

void CQVTWaveEditFrame::OnDisplayAll()
{
    AttachDocumentToViews(TRUE);
}

void CQVTWaveEditFrame::OnZoomIn()
{
    if (editPane_) {
        edit_.ZoomIn();
        ShowShownStretch();
    }
}

void CQVTWaveEditFrame::OnZoomOut()
{
    if (editPane_) {
        edit_.ZoomOut();
        ShowShownStretch();
    }
}

void CQVTWaveEditFrame::OnUpdateUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!EditingLocked() && model_.Undo().CanUndo());
}

void CQVTWaveEditFrame::OnUpdateRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!EditingLocked() && model_.Undo().CanRedo());
}

void CQVTWaveEditFrame::OnUpdateSelectionEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!EditingLocked() && !GetEditorClipboard().IsEmpty());
}

void CQVTWaveEditFrame::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.transportRunning && !model_.previewing);
}

void CQVTWaveEditFrame::OnUpdateUnselect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(model_.HasSelection() && !model_.transportRunning && !model_.previewing);
}

void CQVTWaveEditFrame::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    double framesPerPixel = edit_.framesPerPixel();
    pCmdUI->Enable(editPane_ && ZoomInStep(framesPerPixel, edit_.GetDisplayLength()).changed);
}

void CQVTWaveEditFrame::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    double framesPerPixel = edit_.framesPerPixel();
    pCmdUI->Enable(editPane_ && ZoomOutStep(framesPerPixel, edit_.maxFramesPerPixel()).changed);
}

void CQVTWaveEditFrame::OnUpdateSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(model_.modified && CanSaveInPlace() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdateSaveAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && !model_.IsDocumentEmpty() && !IsPlayerBusy());
}

void CQVTWaveEditFrame::OnUpdateSaveSelectionAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!model_.nativeDsd && model_.HasSelection() && !IsPlayerBusy());
}
