// The wave editor's MDI child frame: one document's model, the two-row
// splitter with the overview above and the edit window below, the editing
// commands routed to the model, saving under a chosen name, and the
// question before a modified document closes.
#pragma once

#include "editor/RecordCommands.h"
#include "editor/WaveEditorModel.h"
#include "editorviews/EditorPanes.h"
#include "editorviews/WaveViewFrame.h"
#include "editorwindow/EditWindow.h"
#include "editorwindow/OverviewWindow.h"
#include "editorwindow/RecordingStatus.h"
#include "editorwindow/SourceFileLock.h"
#include "effectpanels/RestorationEditor.h"
#include "resource_mainframe.h"
#include "shellui/WaveEditor.h"

#include <cstdint>
#include <string>
#include <vector>

class EditClipboard;
class CWaveOperationController;
struct PlannedMarker;

class CQVTWaveEditFrame : public CQVTWaveEditMan,
                          public WaveViewFrame,
                          public WaveEditorModelListener,
                          public EnvelopeHost,
                          public EditWindowHost,
                          public RestorationEditor {
    DECLARE_DYNAMIC(CQVTWaveEditFrame)
public:
    CQVTWaveEditFrame();
    ~CQVTWaveEditFrame() override;

    WaveEditorModel& Model() { return model_; }
    CQVTWaveEditWnd* EditView() { return editPane_ ? &edit_ : nullptr; }
    CQVTWaveDispWnd* OverviewView() { return overviewPane_ ? &overview_ : nullptr; }
    CQVTWaveEditorManagerWindow1* GetUpperPane() const { return overviewPane_; }
    CQVTWaveEditorManagerWindow2* GetLowerPane() override { return editPane_; }

    BOOL CreateEditorWindow(CQVTMDIFrame* frame, LPCSTR title, const RECT& rect, LPCSTR path, BOOL addToRecent,
                            BOOL maximised, const void* initialContent) override;
    void SetViewMode(int mode) override;
    int GetViewMode() const { return viewMode_; }
    // Opens the stored path into the model and shows it in both panes.
    BOOL LoadInitialContent() override;
    const char* GetDocumentPath() const override { return path_.c_str(); }
    // Refused while recording; a modified document asks Yes (save), No or Cancel.
    BOOL CanCloseWindow() override;

    // This editor holds the advisory lock of the file its document reads.
    bool OwnsSourceLock() const { return sourceLock_.Held(); }
    // 0 for the editor that holds the lock; the others on the same file count from 1.
    int GetWindowNumber() const { return windowNumber_; }

    // The shell's view of the editor.
    BOOL IsBusy() const override { return EditingLocked(); }
    BOOL IsNativeDsd() const override { return model_.nativeDsd; }
    BOOL IsDsdDocument() const override { return model_.nativeDsd; }
    BOOL IsPlaying() const override { return model_.transportRunning || model_.scrubbing; }
    BOOL IsRecording() const override;
    BOOL IsPreviewing() const override { return model_.previewing; }
    void SetFromToolBar(BOOL set) override { fromToolBar_ = set != FALSE; }
    // The playback tool bar released Play: it plays whatever runs.
    bool FromToolBar() const { return fromToolBar_; }
    void OnPlay() override;
    void OnStop() override;
    void StopAndReturn() override;
    void MoveCursorByPixels(int pixels) override;
    void FrameToBeatPosition(LONGLONG frame, int* measure, int* beat, int* tick) const override;
    void ApplyBeatSettings(std::uint8_t beat, std::uint16_t tempo, std::int64_t startSample) override;
    // Hands the document to both views; refit shows the whole document.
    void AttachDocumentToViews(BOOL refit) override;
    void RepaintViews() override;
    void ApplyWaveColours(BOOL overviewGradient, BOOL editGradient) override;
    void DiscardBackBuffers() override;
    BOOL CanCutWithCrossfade() const override;
    BOOL CanPasteWithCrossfade() const override;
    void LoadRewindForwardKeys() override;
    BOOL ApplyPluginToSelection(int index) override;
    // After a change to a rate below 44.1 kHz: the live effect, the rack's
    // plug-ins and the restoration chain that cannot run at it are unloaded.
    void ReleaseRateLimitedEffects();
    // The restoration chain window's view of the editor.
    WaveEditorModel& RestorationModel() override { return model_; }
    CWaveOperationController* RestorationController() override { return Controller(); }
    void RestorationPreviewChanged(bool running) override;
    void RestorationDocumentChanged() override { AttachDocumentToViews(FALSE); }
    int GetBitsPerSample() const override { return model_.Document().GetBits(); }
    int GetChannelCount() const override { return model_.Document().GetChannels(); }
    void StartJogPlayback(double speed) override;
    // The keys of Rewind and Fast-Forward: a shortcut value, or the arrow key in the high word.
    std::uint32_t RewindKey() const { return rewindKey_; }
    std::uint32_t FastForwardKey() const { return fastForwardKey_; }
    // Writes the document (or the selection) in the save format of the index
    // (SaveFormats.h), under the progress dialog; 1 written, 0 failed, -1
    // cancelled, or refused (told) because other windows or the clipboard
    // read the target.
    int SaveDocumentAs(const char* path, bool selectionOnly, int formatIndex);

    // The shell's view of the document.
    MarkInfoAry* GetMarkers() override { return &model_.Markers(); }
    const WaveUndoStack* GetUndoStack() const override { return &model_.Undo(); }
    LONGLONG GetLength() const override { return model_.GetLength(); }
    BOOL HasSelection() const override { return model_.HasSelection(); }
    void SetCursorIfNoSelection(LONGLONG frame) override { model_.SetCursorIfNoSelection(frame); }
    void SetSelection(LONGLONG start, LONGLONG end) override { model_.SetSelection(start, end, SELECT_BOTH); }
    void GoToStart() override { model_.SetCursorFrame(0); }
    void OnGoToEnd() override { model_.SetCursorFrame(model_.GetLength()); }
    void RedrawWaveform() override { AttachDocumentToViews(FALSE); }
    void SetModifiedFlag() override { model_.modified = true; }
    CWnd* GetEditWindow() override { return editPane_ ? static_cast<CWnd*>(&edit_) : this; }
    void UndoTo(int count) override;
    void RedoTo(int count) override;

    // WaveViewFrame.
    bool GetSelectionZoom(std::int64_t* start, std::int64_t* end, double* framesPerPixel) const override
    {
        *start = zoomStart_;
        *end = zoomEnd_;
        *framesPerPixel = zoomFramesPerPixel_;
        return zoomStart_ != -1 && zoomEnd_ != -1;
    }
    // While recording, "DrawWaveAtRec" draws what comes in.
    bool IsDrawingRecording() const override;
    bool RecordsOverwriting() const override;
    std::int64_t GetTransportStart() const override { return model_.transportStart; }
    void SetPeakBuilding(bool) override {}
    BeatInfo GetBeatInfo() const override;
    CWnd* GetMessageOwner() override { return this; }
    void GatherInfoLine(InfoLineState* state) override;
    bool ThrottlesInfoLine() const override;
    void RefreshTransportPosition() override;
    BOOL OnWheel(UINT flags, short delta, CPoint point) override;

    // Stops this editor's playback without the user's Stop bookkeeping.
    void StopTransport();

    // The cursor tool's command id (Edit, Magnifying, Hand, ...).
    UINT GetCursorMode() const { return cursorMode_; }
    // The overview's envelope lane (true) or the edit window takes the editing commands.
    void SetEnvelopeEditMode(bool envelope);

    // EnvelopeHost.
    void PushEnvelopeUndo(unsigned textId, const char* laneName) override;
    void SetEnvelopeModified() override { model_.modified = true; }
    std::int64_t GetCursorFrame() const override { return model_.GetCursorFrame(); }
    void SetCursorFrame(std::int64_t frame) override { model_.SetCursorFrame(frame); }
    void GetMasterFaderAndPan(float* fader, float* pan) const override;
    int GetSampleRate() const override { return static_cast<int>(model_.GetSampleRate()); }

    // EditWindowHost.
    void TakeEditingCommands() override { SetEnvelopeEditMode(false); }
    void EditWindowScrolled() override { ShowShownStretch(); }
    bool ShowsPositionInfo() const override { return positionInfo_ == 1; }
    void OpenSelectionInNewEditor() override;

    // WaveEditorModelListener.
    void OnDocumentChanged(bool refit) override;
    void OnSelectionChanged(std::int64_t start, std::int64_t end, int channel) override;
    void OnCursorMoved(std::int64_t frame) override;
    void OnMarkersChanged() override;

protected:
    // Deletes the object after its window, unless the window went while being made.
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, void* pContext) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnEffectsMenu(UINT id);
    afx_msg void OnRemoveScratchNoise();
    afx_msg void OnRestoration();
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // The audio controller's end message: wParam 0 output, 1 input.
    afx_msg LRESULT OnOperationEndMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPlayCommand() { OnPlay(); }
    afx_msg void OnStopCommand() { OnStop(); }
    afx_msg void OnUpdatePlay(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStop(CCmdUI* pCmdUI);
    afx_msg void OnRecord();
    afx_msg void OnUpdateRecord(CCmdUI* pCmdUI);
    afx_msg void OnRewind() { WindCommand(false); }
    afx_msg void OnFastForward() { WindCommand(true); }
    afx_msg void OnUpdateWind(CCmdUI* pCmdUI);
    // Go to Beginning stops, moves and plays on; Go to End waits for the audio.
    afx_msg void OnGoToBeginning();
    afx_msg void OnGoToEndCommand();
    afx_msg void OnUpdateGoToEnd(CCmdUI* pCmdUI);

    // The command table.
    afx_msg void OnUndo();
    afx_msg void OnRedo();
    afx_msg void OnCut();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnTrim();
    afx_msg void OnErase();
    afx_msg void OnSelectAll();
    afx_msg void OnUnselect();
    afx_msg void OnDisplayAll();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnSave();
    afx_msg void OnSaveAs();
    afx_msg void OnEditTagInformation();
    afx_msg void OnUpdateEditTagInformation(CCmdUI* pCmdUI);
    afx_msg void OnSaveSelectionAs();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelectionEdit(CCmdUI* pCmdUI);
    // Cut and Paste also keep the cross-fade window's buttons in step.
    afx_msg void OnUpdateCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnselect(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSaveAs(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSaveSelectionAs(CCmdUI* pCmdUI);

    // Cursor modes, the overview's lane and zoom, the marker menu.
    afx_msg void OnCursorMode(UINT nID);
    afx_msg void OnUpdateCursorMode(CCmdUI* pCmdUI);
    afx_msg void OnShowVolumeLane();
    afx_msg void OnShowPanLane();
    afx_msg void OnUpdateShowVolumeLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowPanLane(CCmdUI* pCmdUI);
    afx_msg void OnOverviewZoomIn();
    afx_msg void OnOverviewZoomOut();
    afx_msg void OnUpdateOverviewZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOverviewZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnEnvelopeSelectAll();
    afx_msg void OnEnvelopeSelectRange();
    afx_msg void OnEnvelopeUnselect();
    afx_msg void OnUpdateEnvelopeSelect(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEnvelopeUnselect(CCmdUI* pCmdUI);
    afx_msg void OnEditMarker();
    afx_msg void OnDeleteMarker();
    afx_msg void OnPositionInfo();
    afx_msg void OnUpdatePositionInfo(CCmdUI* pCmdUI);
    afx_msg void OnAddMarker();
    afx_msg void OnSilenceMarkers();
    afx_msg void OnAcidProperty();
    afx_msg void OnUpdateAcidProperty(CCmdUI* pCmdUI);
    afx_msg void OnAttackMarkers();
    afx_msg void OnDivideAtMarkers();
    afx_msg void OnUpdateDivideAtMarkers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddMarker(CCmdUI* pCmdUI);
    afx_msg void OnGoToMarker(UINT nID);
    afx_msg void OnUpdateGoToMarker(CCmdUI* pCmdUI);
    afx_msg void OnZoomInSelection();
    afx_msg void OnZoomOutSelection();
    afx_msg void OnCancelZoom();
    afx_msg void OnUpdateZoomInSelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOutSelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCancelZoom(CCmdUI* pCmdUI);
    // The Process menu.
    afx_msg void OnGain();
    afx_msg void OnNormalize();
    afx_msg void OnFadeIn() { Fade(0); }
    afx_msg void OnFadeOut() { Fade(1); }
    afx_msg void OnReverse();
    afx_msg void OnReversePhase();
    afx_msg void OnExchangeChannels();
    afx_msg void OnRemoveDcOffset();
    afx_msg void OnFreeze();
    afx_msg void OnUpdateFreeze(CCmdUI* pCmdUI);
    afx_msg void OnInsertSilence();
    afx_msg void OnChangeAudioFormat();
    afx_msg void OnUpdateSelectionProcess(CCmdUI* pCmdUI);
    afx_msg void OnUpdateProcess(CCmdUI* pCmdUI);
    afx_msg void OnUpdateInsertSilence(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExchangeChannels(CCmdUI* pCmdUI);
    afx_msg void OnUpdateChangeAudioFormat(CCmdUI* pCmdUI);
    // Zero crossings, the forced and division marker forms.
    afx_msg void OnZeroCrossing(UINT nID);
    afx_msg void OnUpdateZeroCrossing(CCmdUI* pCmdUI);
    afx_msg void OnAddMarkersAtBothEnds();
    afx_msg void OnAddDivisionMarker();
    afx_msg void OnAddRegionMarkers();
    // Cut and paste with cross-fade.
    afx_msg void OnCutWithCrossfade();
    afx_msg void OnPasteWithCrossfade();
    afx_msg void OnUpdateCutWithCrossfade(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteWithCrossfade(CCmdUI* pCmdUI);
    // Scrub, pause and the key-only transport commands.
    afx_msg void OnScrub();
    afx_msg void OnUpdateScrub(CCmdUI* pCmdUI);
    afx_msg void OnPause();
    afx_msg void OnUpdatePause(CCmdUI* pCmdUI);
    afx_msg void OnGoToEndKey();
    afx_msg void OnScrubSettings();
    afx_msg void OnUpdateScrubSettings(CCmdUI* pCmdUI);
    afx_msg void OnAutoStopSettings();
    afx_msg void OnUpdateWhenPlayerIdle(CCmdUI* pCmdUI);
    // Merge, Insert Audio File, Select Range.
    afx_msg void OnMerge();
    afx_msg void OnUpdateMerge(CCmdUI* pCmdUI);
    afx_msg void OnInsertAudioFile();
    afx_msg void OnSelectRange();
    afx_msg void OnUpdateSelectRange(CCmdUI* pCmdUI);
    afx_msg void OnCursorStepRight() { MoveCursorByPixels(10); }
    afx_msg void OnCursorStepLeft() { MoveCursorByPixels(-10); }
    afx_msg void OnUpdateWhenAudioIdle(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Editing is refused on a DSD document, while audio runs or a preview plays.
    bool EditingLocked() const;
    // Process commands: over the selection, or any, while no audio runs.
    bool SelectionProcessAllowed() const;
    bool ProcessAllowed() const;
    // Modified on success; the views refreshed on success or always.
    void AfterProcess(int result, bool refreshAlways);
    void Fade(int direction);
    // While scrubbing the window follows the cursor.
    void FollowScrubCursor();
    // Asks for a name with the file dialog and writes; false when cancelled or failed.
    bool SaveWithDialog(bool selectionOnly);
    // Every spelling of a path by which the documents of every editor, their
    // histories and the clipboard read the file at target (none when it
    // does not exist).
    std::vector<std::string> PathsReadingFile(const std::string& target) const;
    // What read the file under those spellings reads the file kept instead.
    void MoveReadersTo(const std::vector<std::string>& paths, const std::string& kept);
    // After a full save: this editor stands for the saved file and holds its lock.
    void TakeOverSavedFile(const std::string& path);
    // The save's refusals and failures, told with the file's name.
    bool TellSaveRefused(const std::string& target) const;
    // The file kind has a tag dialog.
    bool HasTagDialog() const;
    // The LIST/INFO texts in their dialog; OK marks the document modified when a text changed.
    void EditInfoTags();
    // The kind's record into the source file; a failure is told and marks the document modified.
    void StoreTagsInSource(int kind);
    // Save writes the opened file again only when it is of a kind the writer makes.
    bool CanSaveInPlace() const;
    void AfterEdit(bool changed);
    // The title, and the Window menu's list of documents with it; an editor
    // without the file's lock adds its window number (-1: counted now).
    void SetDocumentTitle(const std::string& path, int number = -1);
    // A new empty document in the format the new-file settings (and their
    // dialog, unless the user stopped it asking) give, with the INFO defaults.
    void CreateNewDocument();
    // A new document holding the clipboard's audio and markers, named as an empty one.
    void CreateDocumentFromClipboard(const EditClipboard& clip);
    // The untitled name (with the suffix) as the title, the INFO defaults, the views.
    void PresentUntitledDocument(const char* suffix);
    // The ordered selection, both -1 without one.
    void GetSearchRange(std::int64_t* start, std::int64_t* end) const;
    // Adds the markers a search planned (none where one sits); how many were added.
    int AddPlannedMarkers(const std::vector<PlannedMarker>& markers);
    // "Untitled File" with the number after the highest an open editor shows (99 at most).
    std::string MakeUntitledName() const;
    // The editors without the lock on this editor's file, this one included.
    int CountReferenceEditors() const;
    // Takes the file's lock, or tells why this editor only reads it.
    void LockSourceOrTell();
    // The overview marks again what the edit window shows.
    void ShowShownStretch();
    // The marker list and the undo history show this editor's (or none).
    void BindBars(bool bind);
    // On activation the automation player, the beat bar and the current
    // tempo take this editor's; on deactivation the player lets its track go.
    void FeedSharedState(bool active);
    // At close: the first other editor of the file without a lock takes
    // this one's, and the other editors of the file are numbered again.
    void HandOverSourceLock();
    CWaveOperationController* Controller() const;
    bool IsActiveEditor() const;
    // The spectrum analyser (when open), only for the active editor: a
    // position to analyse; the format of what runs or of the document, with
    // the document at the cursor while nothing plays; cleared as another
    // editor takes over, hidden while a one-bit document is active.
    void AnalyseAt(std::int64_t frame);
    void SpectrumFollowsEditor(bool redraw);
    void SpectrumFollowsActivation(bool active);
    // Timer 108: the play cursor, the recording's displays and its watchdog.
    void StartCursorTimer();
    // A stop or an operation's end takes the timer-recording mark down.
    void ClearTimerRecordingMark();
    // Playback from the cursor, as Play starts it when nothing runs.
    void PlayFromCursor();
    void StartPlaybackAt(bool jog, double jogValue);
    void SaveRate(const CWaveOperationController& controller);
    // An arrow pressed while a DSD document plays: playback stops and the wind timer moves the cursor.
    void WindDsd(bool forward);
    void CursorTimerTick();
    // The main frame's recording indicator and the status bar follow the model.
    void ShowRecordingState();
    // The view's cursor at the play cursor: "PlayScrollMode" 0 scrolls a page
    // on when it leaves the view, 1 keeps it in the middle while the rest of
    // the played range lies beyond the right edge.
    void FollowPlayCursor(CQVTWaveEditor& view);
    // Centred following's test; reverse while the audio plays backwards.
    bool CentredFollowScrolls(const CQVTWaveEditor& view, bool reverse, std::int64_t* centre) const;
    // Space plays, Home and End place the cursor, the arrows step or wind;
    // false for other keys.
    bool TransportKeyDown(UINT key, UINT flags);
    void StepHeldArrow(bool forward);
    void Wind(bool forward, bool fast);
    void EndWind();
    // Rewind and Fast-Forward: a cursor step at rest; while audio runs the
    // wind timer winds for as long as the command's shortcut is held.
    void WindCommand(bool forward);
    void StepWindTimer(bool forward);
    bool ShortcutHeld(std::uint32_t key) const;
    // The envelope lane takes the editing commands now.
    bool EnvelopeTakesEdits() const;
    void ToggleLane(int lane);
    // Hand waits for the transport, the pen for a fine zoom, envelope input for a shown lane.
    bool CursorModeAllowed(UINT mode) const;
    // The range and zoom a selection-zoom step acts on: the stored ones, or
    // the selection at the edit window's zoom; false without either.
    bool SelectionZoomTarget(std::int64_t* start, std::int64_t* end, double* framesPerPixel) const;
    void StepSelectionZoom(double factor);

    WaveEditorModel model_;
    DocumentRecording recording_;
    EditorRecordingStatus recordingStatus_{model_, recording_};
    bool recordingShown_ = false;
    CQVTWaveEditorSplitterWnd splitter_;
    CQVTWaveEditorManagerWindow1* overviewPane_ = nullptr;
    CQVTWaveEditorManagerWindow2* editPane_ = nullptr;
    CQVTWaveDispWnd overview_;
    CQVTWaveEditWnd edit_;
    int wheelSum_ = 0;
    SourceFileLock sourceLock_;
    bool barsBound_ = false;
    UINT cursorMode_ = IDM_CURSOR_EDIT;
    std::int64_t zoomStart_ = -1;
    std::int64_t zoomEnd_ = -1;
    double zoomFramesPerPixel_ = 1.0;
    // "WAVE_EDIT_SETTING"/"CURSOR_TIME".
    int positionInfo_ = 0;
    UINT heldKey_ = 0;
    bool winding_ = false;
    UINT_PTR windTimer_ = 0;
    // The pixel columns the running cursor was last drawn at.
    std::int64_t editCursorColumn_ = -1;
    std::int64_t overviewCursorColumn_ = -1;
    bool rateSaved_ = false;
    double savedRate_ = 1.0;
    bool creating_ = false;
    bool fromToolBar_ = false;
    std::string path_;
    BOOL addToRecent_ = FALSE;
    const void* initialContent_ = nullptr;
    int viewMode_ = 0;
    int windowNumber_ = 0;
    std::uint32_t rewindKey_ = 0;
    std::uint32_t fastForwardKey_ = 0;
};

// The program's wave editor for OpenWaveEditor.
void RegisterWaveEditorFrame();
