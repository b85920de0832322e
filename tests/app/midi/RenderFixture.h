// A render of the first song container through the synthesizer with the
// test sound font chosen in the synthesizer's setting.
#pragma once

#include "midi/MidiRender.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per process: the tests run side by side and one of them
        // names a sound font that does not exist.
        config = std::filesystem::path(::testing::TempDir()) / ("midi-render-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(config / "Brannox/QuorlenAce64");
        std::ofstream(config / "Brannox/QuorlenAce64/VxSynth_M.ini") << "SoundFont=" << QA_SOUND_FONT << "\n";
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        song = std::make_unique<SongContainer>(true);
        SetSongContainers(song.get(), nullptr);
    }
    void TearDown() override
    {
        StopMidiRender();
        SetSongContainers(nullptr, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(config, ignored);
    }

    // Interleaved 16-bit stereo of the whole render; the song length and block size out.
    std::vector<int16_t> RenderAll(int rate, int* lengthMs = nullptr, int* frames = nullptr, int maxBlocks = 100000)
    {
        int bytes = 0, perBlock = 0;
        const int length = StartMidiRender(rate, &bytes, &perBlock);
        if (lengthMs)
            *lengthMs = length;
        if (frames)
            *frames = perBlock;
        std::vector<int16_t> pcm;
        if (length <= 0)
            return pcm;
        std::vector<int16_t> block(bytes / 2);
        for (int i = 0; i < maxBlocks; ++i) {
            const int result = RenderMidiBlock(block.data());
            if (result == 0)
                break;
            pcm.insert(pcm.end(), block.begin(), block.end());
        }
        StopMidiRender();
        return pcm;
    }

    void Put(int track, int32_t tick, const SongEventRecord& record)
    {
        auto cursor = song->OpenTrackCursor(track);
        cursor->SeekTick(tick);
        cursor->InsertAtTick(&record, 1, false);
    }

    std::filesystem::path config;
    std::unique_ptr<SongContainer> song;
};

// The first frame from which the left channel's magnitude reaches threshold; -1 when none.
inline long FirstLoudFrame(const std::vector<int16_t>& pcm, long from, int threshold)
{
    for (long i = std::max(from, 0L); i < static_cast<long>(pcm.size() / 2); ++i)
        if (std::abs(pcm[2 * i]) >= threshold || std::abs(pcm[2 * i + 1]) >= threshold)
            return i;
    return -1;
}

inline double RmsOf(const std::vector<int16_t>& pcm, long from, long frames)
{
    double sum = 0;
    long n = 0;
    for (long i = std::max(from, 0L); i < from + frames && i < static_cast<long>(pcm.size() / 2); ++i, ++n)
        sum += double(pcm[2 * i]) * pcm[2 * i] + double(pcm[2 * i + 1]) * pcm[2 * i + 1];
    return n ? std::sqrt(sum / (2 * n)) : 0;
}
