// Undo and redo by whole snapshots of the document's structure: both segment
// lists (never audio, and shared with the document rather than copied), path and format, selection, the view's channel
// selection, markers, a description, the window's mixer-state blob and a
// copy of its automation track.
// Each stack keeps at most 255 records and drops its oldest beyond that.
#pragma once

#include "document/Automation.h"
#include "document/Markers.h"
#include "document/SegmentList.h"
#include "document/WaveDocument.h"

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

inline constexpr int kMaxUndoRecords = 255;

class UndoRecord {
public:
    // The document's path with the given header values and empty lists; the
    // description is "Error" when none is given; the blob is copied when
    // given with a size above 0; the automation is copied when given.
    UndoRecord(const WaveDocument& document, std::int64_t length, DWORD rate, WORD bits, WORD channels,
               std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection, const void* mixerBlob,
               int blobSize, unsigned textId, const char* description, const CAutomationTrack* automation);
    ~UndoRecord();
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    SegmentList left;
    SegmentList right;
    std::string path;
    std::int64_t length = 0;
    DWORD rate = 0;
    std::int16_t bits = 0;
    std::int16_t channels = 0;
    std::int64_t selectionStart = -1;
    std::int64_t selectionEnd = -1;
    DWORD channelSelection = 0; // 1 left, 2 right, 3 both
    unsigned textId = 0;
    std::string description;
    MarkInfoAry markers;
    std::vector<unsigned char> mixerBlob;
    std::unique_ptr<CAutomationTrack> automation; // null when none was given
};

enum class UndoSide { Undo, Redo };

class WaveUndoStack {
public:
    WaveUndoStack() = default;
    ~WaveUndoStack() = default;
    WaveUndoStack(const WaveUndoStack&) = delete;
    WaveUndoStack& operator=(const WaveUndoStack&) = delete;

    // Frees both stacks; the mixer blob stays.
    void Clear();
    void ClearUndo() { undo_.clear(); }
    void ClearRedo() { redo_.clear(); }

    // More than the base record is on the undo stack.
    bool CanUndo() const { return GetUndoCount() > 1; }
    bool CanRedo() const { return GetRedoCount() > 0; }
    int GetUndoCount() const { return static_cast<int>(undo_.size()); }
    int GetRedoCount() const { return static_cast<int>(redo_.size()); }

    // The description index steps below the top (0 = top), cut to capacity
    // - 1 characters; its length, or 0 with an empty text when there is no
    // such record.
    int GetUndoText(int index, char* text, int capacity) const;
    int GetRedoText(int index, char* text, int capacity) const;

    // A snapshot of the document and markers on top of one stack.
    void PushSnapshot(const WaveDocument& document, const MarkInfoAry& markers, UndoSide side,
                      std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection,
                      const void* mixerBlob, int blobSize, unsigned textId, const char* description,
                      const CAutomationTrack* automation);

    // Top record of a stack, null when empty.
    const UndoRecord* Top(UndoSide side) const;
    // Unlinks and frees the top record of a stack.
    void PopTop(UndoSide side);
    // Unlinks the top record and hands it over, null when empty.
    std::unique_ptr<UndoRecord> TakeTop(UndoSide side);
    // Puts a record on top, dropping the oldest beyond the limit.
    void PushRecord(UndoSide side, std::unique_ptr<UndoRecord> record);

    // Every record's lists read to where they read from (SegmentList::RenameSource).
    int RenameSource(const std::string& from, const std::string& to);
    void CollectSources(std::set<std::string>* paths) const;

    // The state with this many records on the undo stack is the one on disk
    // (after an open, 1; after a save, the count then). A new edit below it
    // leaves no way back to it, and one that drops the oldest record moves it.
    void MarkSaved() { savedCount_ = GetUndoCount(); }
    bool AtSavedState() const { return savedCount_ > 0 && GetUndoCount() == savedCount_; }
    // Called by PushUndoRecord: undoCountBefore records were on the stack before its push.
    void NoteNewEdit(int undoCountBefore);

    // The mixer-state blob that the last undo or redo restored.
    const std::vector<unsigned char>& MixerBlob() const { return mixerBlob_; }
    void SetMixerBlob(const void* blob, int size);

private:
    std::deque<std::unique_ptr<UndoRecord>>& Stack(UndoSide side) { return side == UndoSide::Undo ? undo_ : redo_; }
    const std::deque<std::unique_ptr<UndoRecord>>& Stack(UndoSide side) const
    {
        return side == UndoSide::Undo ? undo_ : redo_;
    }
    static int CopyText(const std::deque<std::unique_ptr<UndoRecord>>& stack, int index, char* text, int capacity);

    std::deque<std::unique_ptr<UndoRecord>> undo_; // front = newest
    std::deque<std::unique_ptr<UndoRecord>> redo_;
    std::vector<unsigned char> mixerBlob_;
    int savedCount_ = 1;
};

// The description of a record from string textId (English table): the text
// after its last single newline (doubled newlines stay in the text), used as
// a printf format with args, at most 255 characters. "Error" for id 0.
std::string MakeUndoDescription(unsigned textId, va_list args);

// Called after every push so the main frame can rebuild its history list.
void SetUndoHistoryRefresh(void (*refresh)());

// Pushes the state before an edit onto the undo stack and empties the redo stack.
void PushUndoRecord(WaveUndoStack* stack, const WaveDocument* document, const MarkInfoAry* markers,
                    std::int64_t selectionStart, std::int64_t selectionEnd, DWORD channelSelection,
                    const void* mixerBlob, int blobSize, const CAutomationTrack* automation, unsigned textId, ...);

// Puts the record's state into the document and markers and hands back its
// selection; the stack's mixer blob becomes the record's.
void RestoreSnapshot(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, const UndoRecord* record,
                     std::int64_t* selectionStart, std::int64_t* selectionEnd, DWORD* channelSelection);

// extraSteps + 1 steps back (or forward), stopping when the stack runs
// empty. The selection arguments carry the current state in and the
// restored one out; the restored mixer blob is handed out through outBlob.
// A given automation track is saved with the present state and becomes the
// restored record's (emptied when the record has none).
void UndoStep(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, std::int64_t* selectionStart,
              std::int64_t* selectionEnd, DWORD* channelSelection, const void* currentBlob, int currentBlobSize,
              const void** outBlob, int* outBlobSize, CAutomationTrack* automation, int extraSteps);
void RedoStep(WaveUndoStack* stack, WaveDocument* document, MarkInfoAry* markers, std::int64_t* selectionStart,
              std::int64_t* selectionEnd, DWORD* channelSelection, const void* currentBlob, int currentBlobSize,
              const void** outBlob, int* outBlobSize, CAutomationTrack* automation, int extraSteps);
