// The wave editor as the shell knows it: an MDI child of the class tag
// "QRLWaveEdit" with the services that the frame, its bars and its dialogs
// call. The editor library implements it and the program registers the
// maker, so the shell never links the editor.
#pragma once

#include "shellui/EditorBarLink.h"
#include "shellui/MdiChildBase.h"

#include <string>

class CQVTMDIFrame;

class CQVTWaveEditMan : public CQVTMDIChildWindow, public CQVTEditorBarLink {
    DECLARE_DYNAMIC(CQVTWaveEditMan)
public:
    LPCSTR GetClassName() override { return "QRLWaveEdit"; }

    // Stores the path, the recent flag and the content, and creates the
    // child; a path too long for the editor's buffers is refused. On
    // failure the caller still owns the object.
    virtual BOOL CreateEditorWindow(CQVTMDIFrame* frame, LPCSTR title, const RECT& rect, LPCSTR path,
                                    BOOL addToRecent, BOOL maximised, const void* initialContent) = 0;
    // 0, 1 or 2; other values are ignored.
    virtual void SetViewMode(int mode) = 0;
    // Opens the stored file or starts empty; FALSE when the file cannot be read.
    virtual BOOL LoadInitialContent() = 0;
    // The file the document was opened from or saved to; empty for a new one.
    virtual const char* GetDocumentPath() const = 0;

    // An operation of the editor runs: its editing commands are greyed.
    virtual BOOL IsBusy() const = 0;
    // The document is native DSD.
    virtual BOOL IsNativeDsd() const = 0;
    // Set by the playback tool bar around a button release: Play then always plays.
    virtual void SetFromToolBar(BOOL set) = 0;
    virtual void StopAndReturn() = 0;
    // Clears the selection and moves the cursor by pixel columns of the edit window.
    virtual void MoveCursorByPixels(int pixels) = 0;

    // Hands the document to the views again; refit shows the whole document.
    virtual void AttachDocumentToViews(BOOL refit) = 0;
    // Rulers and waveform drawn again (the ruler units changed).
    virtual void RepaintViews() = 0;
    // Both views take the colour table again; the flags are the background gradients.
    virtual void ApplyWaveColours(BOOL overviewGradient, BOOL editGradient) = 0;
    // After the frame moved.
    virtual void DiscardBackBuffers() = 0;
    virtual BOOL CanCutWithCrossfade() const = 0;
    virtual BOOL CanPasteWithCrossfade() const = 0;
    // After the shortcut keys changed.
    virtual void LoadRewindForwardKeys() = 0;
    // The plug-in of list entry index goes into the preview slot at the
    // document's rate for the selection; FALSE when it cannot.
    virtual BOOL ApplyPluginToSelection(int index) = 0;
    // The document's sample size and channel count, for the position display.
    virtual int GetBitsPerSample() const = 0;
    virtual int GetChannelCount() const = 0;
    // Variable-speed playback for the jog dial; below 0 plays backwards.
    virtual void StartJogPlayback(double speed) = 0;
};

// What OpenWaveEditor makes; without a maker no editor opens.
using WaveEditorMaker = CQVTWaveEditMan* (*)();
void SetWaveEditorMaker(WaveEditorMaker maker);
// Null when no maker is registered.
CQVTWaveEditMan* MakeWaveEditor();

// Asks every wave editor whether it may close; FALSE when one refuses.
BOOL CanCloseAllWaveEditors();
// The folder of the file a wave editor last opened.
const std::string& GetLastEditorFileFolder();
void SetLastEditorFileFolder(const std::string& folder);
// The string of the id formatted with the text, in an error box.
void ShowErrorWithText(UINT stringId, LPCSTR text);
// A path that the editor's 260-byte buffers cannot hold is refused whole
// (a cut path names another file) and the user told; true when it fits.
BOOL PathFitsOrTell(LPCSTR path);
// Tells why OpenFile found nothing to open at the path: missing, a folder,
// or no regular file, with the path.
void ShowOpenFailed(LPCSTR path);
