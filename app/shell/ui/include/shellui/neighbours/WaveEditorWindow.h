// The wave editor's MDI child as the shell knows it. On its own it opens a
// path into a window titled with the file name and holds no document; the
// program registers the real editor, derived from it, with SetWaveEditorMaker.
#pragma once

#include "shellui/EditorBarLink.h"
#include "shellui/MdiChildBase.h"

#include <string>

class CQVTMDIFrame;

class CQVTWaveEditMan : public CQVTMDIChildWindow, public CQVTEditorBarLink {
    DECLARE_DYNAMIC(CQVTWaveEditMan)
public:
    CQVTWaveEditMan();
    ~CQVTWaveEditMan() override;

    LPCSTR GetClassName() override { return "QRLWaveEdit"; }

    // Stores the path, the recent flag and the content, and creates the child.
    // On failure the caller still owns the object.
    BOOL CreateEditorWindow(CQVTMDIFrame* frame, LPCSTR title, const RECT& rect, LPCSTR path, BOOL addToRecent,
                            BOOL maximised, const void* initialContent);
    // 0, 1 or 2; other values are ignored.
    void SetViewMode(int mode);
    int GetViewMode() const { return m_viewMode; }
    // Opens the stored file (its name becomes the title) or starts empty;
    // FALSE when the file cannot be read.
    virtual BOOL LoadInitialContent();
    const char* GetDocumentPath() const { return m_path.c_str(); }

    BOOL IsPlaying() const override { return FALSE; }
    BOOL IsRecording() const override { return FALSE; }
    BOOL IsPlayingOrRecording() const { return FALSE; }
    BOOL IsPreviewing() const override { return FALSE; }
    void OnStop() override {}
    void OnPlay() override {}
    void StopAndReturn() {}
    LONGLONG GetCursorFrame() const override { return 0; }

    MarkInfoAry* GetMarkers() override { return nullptr; }
    const WaveUndoStack* GetUndoStack() const override { return nullptr; }
    int GetSampleRate() const override { return 44100; }
    LONGLONG GetLength() const override { return 0; }
    BOOL HasSelection() const override { return FALSE; }
    BOOL IsDsdDocument() const override { return m_bDsdDocument; }
    void GoToStart() override {}
    void OnGoToEnd() override {}
    void SetCursorIfNoSelection(LONGLONG) override {}
    void SetSelection(LONGLONG, LONGLONG) override {}
    void FrameToBeatPosition(LONGLONG, int* measure, int* beat, int* tick) const override
    {
        *measure = *beat = *tick = 0;
    }
    void RedrawWaveform() override { RepaintViews(); }
    void SetModifiedFlag() override { m_bModified = TRUE; }
    CWnd* GetEditWindow() override { return this; }
    void UndoTo(int) override {}
    void RedoTo(int) override {}
    void ApplyBeatSettings(std::uint8_t, std::uint16_t, std::int64_t) override {}
    void AttachDocumentToViews(BOOL) {}
    void RepaintViews() { Invalidate(FALSE); }
    // Both views take the colour table again with their background
    // gradient flags; the edit view repaints.
    void ApplyWaveColours(BOOL overviewGradient, BOOL editGradient)
    {
        m_bOverviewGradient = overviewGradient;
        m_bEditGradient = editGradient;
        RepaintViews();
    }
    void DiscardBackBuffers() {}
    BOOL CanCutWithCrossfade() const { return FALSE; }
    BOOL CanPasteWithCrossfade() const { return FALSE; }
    void LoadRewindForwardKeys() {}

    // Read and set by the shell's bars and commands.
    BOOL m_bBusy = FALSE;
    BOOL m_bNativeDsd = FALSE;
    BOOL m_bFromToolBar = FALSE;
    BOOL m_bDsdDocument = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bOverviewGradient = TRUE;
    BOOL m_bEditGradient = TRUE;

protected:
    // Deletes the object after its window, unless the window went while being made.
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool m_creating = false;
    std::string m_path;
    BOOL m_bAddToRecent = FALSE;
    const void* m_initialContent = nullptr;
    int m_viewMode = 0;
};

// What OpenWaveEditor makes; null puts back the plain window.
using WaveEditorMaker = CQVTWaveEditMan* (*)();
void SetWaveEditorMaker(WaveEditorMaker maker);
CQVTWaveEditMan* MakeWaveEditor();

// Asks every wave editor whether it may close; FALSE when one refuses.
BOOL CanCloseAllWaveEditors();
// The folder of the file a wave editor last opened.
extern char LastEditorFileFolder[260];
// The string of the id formatted with the text, in an error box.
void ShowErrorWithText(UINT stringId, LPCSTR text);
