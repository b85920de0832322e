// Source files with known samples and segment lists built by hand over
// them, so a document holds exactly what a test says.
#pragma once

#include "TempDir.h"
#include "WaveFixtures.h"
#include "document/WaveDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SourceFile {
    std::string path;
    WORD channels, bits;
    std::vector<int> samples; // interleaved
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    int At(std::int64_t frame, int channel) const
    {
        return samples[static_cast<std::size_t>(frame * channels + (channels == 2 ? channel : 0))];
    }
};

inline SourceFile MakeSource(const TempDir& dir, const std::string& name, WORD channels, WORD bits, int frames,
                             int (*value)(int frame, int channel))
{
    SourceFile source{dir.file(name), channels, bits, {}};
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c)
            source.samples.push_back(value(n, c));
    EXPECT_TRUE(MakeWaveFile(source.path, channels, 44100, bits, source.samples));
    return source;
}

// A segment list built by hand, so the document holds exactly what the test says.
struct Piece {
    const SourceFile* source; // null: silence
    std::int64_t start, end;
    DWORD channelIndex;
};

inline WaveSegment* BuildList(const std::vector<Piece>& pieces, WORD documentBits)
{
    WaveSegment* head = nullptr;
    WaveSegment** link = &head;
    for (const Piece& p : pieces) {
        *link = p.source ? new WaveSegment(p.source->path.c_str(), p.source->Frames(), 44100, p.start, p.end,
                                           p.source->bits, p.source->channels, p.channelIndex, nullptr, false, nullptr)
                         : new WaveSegment("", p.end - p.start, 44100, p.start, p.end, documentBits, 1, p.channelIndex,
                                           nullptr, false, nullptr);
        link = &(*link)->next;
    }
    return head;
}

inline std::int64_t PiecesLength(const std::vector<Piece>& pieces)
{
    std::int64_t frames = 0;
    for (const Piece& p : pieces)
        frames += p.end - p.start;
    return frames;
}
