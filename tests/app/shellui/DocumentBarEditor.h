// A wave editor as the docking bars see it, made of the document core's
// real pieces: a document, its markers and its undo stack. What the editor
// does on the bars' requests (cursor moves, selections, beat settings) is
// recorded for the tests to read.
#pragma once

#include "shellui/EditorBarLink.h"

#include <cstdarg>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DocumentBarEditor : public CQVTEditorBarLink {
public:
    explicit DocumentBarEditor(std::int64_t length = 441000, int rate = 44100)
        : document_("", length, static_cast<DWORD>(rate), 16, 2), rate_(rate)
    {
    }

    // One edit: the state before it goes onto the undo stack.
    void Edit(const char* description)
    {
        stack_.PushSnapshot(document_, markers_, UndoSide::Undo, -1, -1, 3, nullptr, 0, 0, description, nullptr);
        stack_.ClearRedo();
        document_.SetLength(document_.GetLength() + 1);
    }

    MarkInfoAry* GetMarkers() override { return &markers_; }
    const WaveUndoStack* GetUndoStack() const override { return &stack_; }
    int GetSampleRate() const override { return rate_; }
    LONGLONG GetLength() const override { return document_.GetLength(); }
    LONGLONG GetCursorFrame() const override { return cursor; }
    BOOL HasSelection() const override { return selection.has_value() && selection->first != selection->second; }
    BOOL IsPlaying() const override { return playing; }
    BOOL IsRecording() const override { return recording; }
    BOOL IsPreviewing() const override { return previewing; }
    BOOL IsDsdDocument() const override { return dsd; }

    void OnStop() override { calls.push_back("stop"); playing = FALSE; }
    void OnPlay() override { calls.push_back("play"); playing = TRUE; }
    void GoToStart() override { cursor = 0; }
    void OnGoToEnd() override { cursor = document_.GetLength(); }
    void SetCursorIfNoSelection(LONGLONG frame) override
    {
        if (!HasSelection())
            cursor = frame;
    }
    void SetSelection(LONGLONG start, LONGLONG end) override { selection = std::make_pair(start, end); }
    void FrameToBeatPosition(LONGLONG frame, int* measure, int* beat, int* tick) const override
    {
        // 120 BPM in 4/4 at the editor's rate, 480 ticks a beat.
        const LONGLONG ticks = frame * 960 / rate_;
        *measure = static_cast<int>(ticks / 1920) + 1;
        *beat = static_cast<int>(ticks / 480 % 4) + 1;
        *tick = static_cast<int>(ticks % 480);
    }
    void RedrawWaveform() override { ++redraws; }
    void SetModifiedFlag() override { modified = TRUE; }
    CWnd* GetEditWindow() override { return editWindow; }

    void UndoTo(int count) override
    {
        std::int64_t start = -1, end = -1;
        DWORD channel = 3;
        const void* blob = nullptr;
        int blobSize = 0;
        UndoStep(&stack_, &document_, &markers_, &start, &end, &channel, nullptr, 0, &blob, &blobSize, nullptr, count);
        calls.push_back("undo " + std::to_string(count));
    }
    void RedoTo(int count) override
    {
        std::int64_t start = -1, end = -1;
        DWORD channel = 3;
        const void* blob = nullptr;
        int blobSize = 0;
        RedoStep(&stack_, &document_, &markers_, &start, &end, &channel, nullptr, 0, &blob, &blobSize, nullptr, count);
        calls.push_back("redo " + std::to_string(count));
    }

    void ApplyBeatSettings(std::uint8_t beat, std::uint16_t tempo, std::int64_t start) override
    {
        applied.push_back({beat, tempo, start});
    }

    struct Beat {
        std::uint8_t beat;
        std::uint16_t tempo;
        std::int64_t start;
        bool operator==(const Beat& o) const { return beat == o.beat && tempo == o.tempo && start == o.start; }
    };

    LONGLONG cursor = 0;
    std::optional<std::pair<LONGLONG, LONGLONG>> selection;
    BOOL playing = FALSE;
    BOOL recording = FALSE;
    BOOL previewing = FALSE;
    BOOL dsd = FALSE;
    BOOL modified = FALSE;
    int redraws = 0;
    CWnd* editWindow = nullptr;
    std::vector<std::string> calls;
    std::vector<Beat> applied;

private:
    WaveDocument document_;
    MarkInfoAry markers_;
    WaveUndoStack stack_;
    int rate_;
};
