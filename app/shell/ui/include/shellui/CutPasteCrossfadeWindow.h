// The modeless cut/paste cross-fade window as the main frame knows it. The
// dialogs library builds it and the program registers its maker, so the
// shell never links the dialog.
#pragma once

#include "shellui/DialogBases.h"

class CutPasteCrossfadeWindow : public CQVTDialog {
public:
    using CQVTDialog::CQVTDialog;
    // Creates the hidden window, owned by the frame.
    virtual BOOL CreateWindowFor(CWnd* parent) = 0;
    // The frame keeps the buttons in step with the active editor.
    virtual void EnableCutButton(BOOL enable) = 0;
    virtual void EnablePasteButton(BOOL enable) = 0;
};

using CutPasteCrossfadeWindowMaker = CutPasteCrossfadeWindow* (*)();
void SetCutPasteCrossfadeWindowMaker(CutPasteCrossfadeWindowMaker maker);
// Null when no maker is registered: the frame then greys the command.
CutPasteCrossfadeWindow* MakeCutPasteCrossfadeWindow();
bool HasCutPasteCrossfadeWindowMaker();
