// A work folder with source files written by the engine, the application's
// memory cache in place, and documents rendered back into plain samples.
#pragma once

#include "EngineWaveWriter.h"
#include "TempDir.h"
#include "document/WaveDocument.h"
#include "playback/AudioFileMemoryCache.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Channels = std::vector<std::vector<std::int32_t>>;

// Distinct values per file and frame, so a shifted or lost frame shows.
inline std::int32_t SourceValue(int file, int channel, std::int64_t frame)
{
    const auto v = static_cast<std::int32_t>((file * 7919 + frame * 3 + channel * 11) % 32000) - 16000;
    return channel == 0 ? v : -v - 1;
}

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache.SetFormat(nullptr, PcmFormat(2, 44100, 16));
        SetAppAudioFileMemoryCache(&cache);
        previousResponder = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return 1;
        });
    }
    void TearDown() override
    {
        winui::SetMessageBoxResponder(previousResponder);
        SetAppAudioFileMemoryCache(nullptr);
    }

    // A 16-bit source file of `frames` frames whose samples are SourceValue(file, ...).
    std::string MakeSource(int file, std::int64_t frames, WORD channels = 2)
    {
        std::vector<std::int32_t> samples;
        for (std::int64_t n = 0; n < frames; ++n)
            for (int c = 0; c < channels; ++c)
                samples.push_back(SourceValue(file, c, n));
        const std::string path = dir.file("src" + std::to_string(file) + ".wav");
        EXPECT_TRUE(WriteEngineWave(path, channels, 44100, 16, samples));
        return path;
    }

    // The samples a plain copy of the source holds, per channel.
    static Channels SourceSamples(int file, std::int64_t frames, int channels = 2)
    {
        Channels out(static_cast<std::size_t>(channels));
        for (int c = 0; c < channels; ++c)
            for (std::int64_t n = 0; n < frames; ++n)
                out[static_cast<std::size_t>(c)].push_back(SourceValue(file, c, n));
        return out;
    }

    // Frames from .. to of a 16-bit document, per channel.
    static Channels Render(const WaveDocument& doc, std::int64_t from, std::int64_t to)
    {
        const int channels = doc.GetChannels();
        std::vector<std::int16_t> buffer(static_cast<std::size_t>((to - from) * channels));
        EXPECT_TRUE(doc.ReadFrames(from, to, buffer.data(), static_cast<std::int64_t>(buffer.size() * 2), 3));
        Channels out(static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < buffer.size(); ++i)
            out[i % static_cast<std::size_t>(channels)].push_back(buffer[i]);
        return out;
    }
    static Channels Render(const WaveDocument& doc) { return Render(doc, 0, doc.GetLength()); }

    static int SegmentCount(const WaveDocument& doc, int channel)
    {
        int n = 0;
        for (const WaveSegment* s = doc.GetList(channel); s; s = s->next)
            ++n;
        return n;
    }

    int Refs(const std::string& path)
    {
        int count = 0;
        return cache.GetRefCount(path.c_str(), &count) ? count : -1;
    }

    TempDir dir;
    CAudioFileMemoryCache cache;
    std::vector<std::string> messages;
    winui::MessageBoxResponder previousResponder;
};
