// The document side of one wave editor: what the frame owns besides its
// windows (document, playback document, undo stack, markers, selection,
// cursor, play range, automation, tags, beat grid, mixer-state blob and the
// transport flags). Views read it and listen to it; commands change it.
#pragma once

#include "document/AcidInfo.h"
#include "document/Automation.h"
#include "document/Markers.h"
#include "document/WaveDocument.h"
#include "document/WaveUndo.h"
#include "editor/BeatGrid.h"
#include "editor/CursorTimer.h"
#include "editor/TagCarry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The view's channel selection.
enum SelectionChannel : int {
    SELECT_LEFT = 1,
    SELECT_RIGHT = 2,
    SELECT_BOTH = 3,
    SELECT_KEEP = 4, // SetSelection only: keep the present mode
};

// What the views hear of changes; every call runs on the user-interface thread.
class WaveEditorModelListener {
public:
    virtual ~WaveEditorModelListener() = default;
    // The segment lists or the format changed; refit: show the whole document.
    virtual void OnDocumentChanged(bool /*refit*/) {}
    virtual void OnSelectionChanged(std::int64_t /*start*/, std::int64_t /*end*/, int /*channel*/) {}
    virtual void OnCursorMoved(std::int64_t /*frame*/) {}
    virtual void OnPlayRangeChanged(std::int64_t /*start*/, std::int64_t /*end*/) {}
    virtual void OnMarkersChanged() {}
};

class WaveEditorModel {
public:
    WaveEditorModel();
    ~WaveEditorModel();
    WaveEditorModel(const WaveEditorModel&) = delete;
    WaveEditorModel& operator=(const WaveEditorModel&) = delete;

    void SetListener(WaveEditorModelListener* listener) { listener_ = listener; }

    WaveDocument& Document() { return *document_; }
    const WaveDocument& Document() const { return *document_; }
    WaveDocument& PlaybackDocument() { return *playbackDocument_; }
    WaveUndoStack& Undo() { return undo_; }
    const WaveUndoStack& Undo() const { return undo_; }
    MarkInfoAry& Markers() { return markers_; }
    const MarkInfoAry& Markers() const { return markers_; }
    CAutomationTrack& Automation() { return *automation_; }
    const CAutomationTrack& Automation() const { return *automation_; }
    AutomationCursor& LaneCursor(int lane) { return laneCursors_[lane == AUTOMATION_PAN ? 1 : 0]; }
    EditorTagRecords& Tags() { return tags_; }
    BeatInfo& Beat() { return beat_; }
    ACID_WaveInfo& Acid() { return acid_; }

    std::int64_t GetLength() const { return document_->GetLength(); }
    DWORD GetSampleRate() const { return document_->GetRate(); }
    // Length 0 or no left-channel segment.
    bool IsDocumentEmpty() const;

    // Selection: both -1 when none; start below end once set.
    void GetSelection(std::int64_t* start, std::int64_t* end, int* channel) const;
    int GetSelectionChannel() const { return channel_; }
    bool HasSelection() const { return selStart_ != -1 && selEnd_ != -1 && selStart_ != selEnd_; }
    // Orders the ends; SELECT_KEEP keeps the mode.
    void SetSelection(std::int64_t start, std::int64_t end, int channel);
    void SelectAll();
    void ClearSelection();
    // The edit's channel argument of the selection's mode: left 0, right 1,
    // both 2 on a stereo document and 0 on a mono one.
    int EditChannel() const;
    bool EditsBothChannels() const { return channel_ == SELECT_BOTH; }

    std::int64_t GetCursorFrame() const { return cursor_; }
    // Clamped to 0 .. length.
    void SetCursorFrame(std::int64_t frame);
    void SetCursorIfNoSelection(std::int64_t frame);

    void GetPlayRange(std::int64_t* start, std::int64_t* end) const;
    void SetPlayRange(std::int64_t start, std::int64_t end);

    // Marker services that keep markers in step with the audio.
    void CopyMarkersInRange(std::int64_t start, std::int64_t end, MarkInfoAry* target) const;
    void InsertMarkersAt(std::int64_t position, std::int64_t length, const MarkInfoAry& source);
    void RemoveMarkersInRange(std::int64_t start, std::int64_t end);
    void ShiftMarkers(std::int64_t position, std::int64_t amount);
    void RemapMarkers(std::int64_t start, std::int64_t oldEnd, std::int64_t newEnd);
    // The new index, -1 when a marker sits there already.
    int AddMarker(std::int64_t frame, int kind, bool whileRecording);

    // The mixer state: a 32-bit length n followed by n opaque bytes.
    const std::vector<unsigned char>& MixerBlob() const { return mixerBlob_; }
    void SetMixerBlob(const void* blob, int size);

    // Pushes the state before an edit onto the undo stack.
    void PushUndo(unsigned textId);
    // Called after every change of the segment lists.
    void NotifyDocumentChanged(bool refit);
    void NotifyMarkersChanged();

    bool modified = false;
    bool envelopeEditing = false; // the automation lane takes the editing commands
    bool previewing = false;
    bool nativeDsd = false;
    bool transportRunning = false; // play or record started here
    // A recording started here runs; the main frame's recording indicator
    // (the status bar's remaining recordable time) follows it.
    bool recording = false;
    CursorTimerState cursorTimer;
    bool scrubbing = false;
    bool stoppedByUser = false; // the end message then leaves the cursor alone
    bool mixerStatePending = false;
    bool playbackDocumentBuilt = false;
    std::int64_t playbackCursor = -1;
    std::int64_t transportStart = 0;
    std::int64_t playCursor = -1;
    std::int64_t lastAutomationWrite[kAutomationLanes] = {-1, -1};
    std::uint32_t fileKind = 4;
    std::uint32_t bitRate = 128;
    std::string sourcePath;
    std::string formatText; // the information string of an M4A, 3GP or 3G2 source
    std::string workPath;

private:
    std::unique_ptr<WaveDocument> document_;
    std::unique_ptr<WaveDocument> playbackDocument_;
    WaveUndoStack undo_;
    MarkInfoAry markers_;
    std::unique_ptr<CAutomationTrack> automation_;
    AutomationCursor laneCursors_[kAutomationLanes];
    EditorTagRecords tags_;
    BeatInfo beat_;
    ACID_WaveInfo acid_;
    std::vector<unsigned char> mixerBlob_;
    std::int64_t selStart_ = -1;
    std::int64_t selEnd_ = -1;
    int channel_ = SELECT_BOTH;
    std::int64_t cursor_ = 0;
    std::int64_t playStart_ = -1;
    std::int64_t playEnd_ = -1;
    WaveEditorModelListener* listener_ = nullptr;
};
