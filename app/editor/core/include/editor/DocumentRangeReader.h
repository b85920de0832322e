// Reading the audio of a document's frame range outside the writer: a
// streaming reader with per-channel values scaled to 16 bits, a mono mix and
// running peaks, and a short read of a few frames for the pen tool.
#pragma once

#include "document/SegmentCursor.h"

#include <cstdint>
#include <memory>

class WaveDocument;

class DocumentRangeReader {
public:
    // -1 stands for the document's start and for its length; nothing opens yet.
    DocumentRangeReader(const WaveDocument* document, std::int64_t start, std::int64_t end);
    ~DocumentRangeReader();
    DocumentRangeReader(const DocumentRangeReader&) = delete;
    DocumentRangeReader& operator=(const DocumentRangeReader&) = delete;

    // 1 ready; 0 without a document, or when no segment holds the start (in
    // the left list, and the right list of a stereo document).
    int Open();

    // Reads on from the read position: at least one frame, up to count (0:
    // to the end of the range). With both outputs the channels go to their
    // own buffer; with the left one alone it gets the mix (stereo) or the
    // left value. Peaks work the same way and start from 0 in each call.
    // The frames read.
    std::int64_t ReadFrames(std::int64_t count, std::int16_t* leftOut, int* leftMax, int* leftMin,
                            std::int16_t* rightOut, int* rightMax, int* rightMin);
    // Moves the read position to frame, then reads the mix (or the mono
    // value); 0 for a frame outside the range.
    std::int64_t ReadFramesAt(std::int64_t frame, std::int64_t count, std::int16_t* out, int* max, int* min);

    // Closes both sources; a second call does nothing.
    void Close();

    std::int64_t FramesRead() const { return framesRead_; }
    // A source could not be opened or ended early; its frames read as silence.
    bool HasSourceError() const { return sourceError_; }

private:
    void NoteErrors();

    const WaveDocument* document_;
    std::int64_t start_;
    std::int64_t end_;
    std::int64_t framesRead_ = 0;
    bool stereo_ = false;
    bool sourceError_ = false;
    std::unique_ptr<SegmentCursor> left_;
    std::unique_ptr<SegmentCursor> right_;
};

// A decoded sample brought to the 16-bit range: 8-bit << 8, 24-bit >> 8,
// 32-bit >> 16 (arithmetic); other depths as they are.
int ScaleTo16Bits(int value, int bits);

enum DocumentFrameChoice : int {
    FRAME_CHOICE_LEFT = 0,
    FRAME_CHOICE_RIGHT = 1,
    FRAME_CHOICE_MIX = 2,
};

// Frames first .. first + count - 1 of the document: the left or right value
// or the mix by choice (a mono document always gives the left), scaled to 16
// bits when scale is set, into out when given, with max and min when both
// are given (from 0). The frames read; sourceError (may be null) reports a
// source that could not be read (its frames read as silence).
std::int64_t ReadDocumentFrames(const WaveDocument* document, std::int64_t first, std::int64_t count, int choice,
                                int scale, std::int16_t* out, int* max, int* min, bool* sourceError = nullptr);
