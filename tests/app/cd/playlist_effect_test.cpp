// The playlist equaliser: when its settings call for it, and the burn files
// rendered through the audio controller's playlist slot with their joints
// mixed again from the equalised files.
#include "TempDir.h"

#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdWaveFile.h"
#include "cdprepare/CdTrackPreparation.h"
#include "cdprepare/PlaylistEffectRender.h"
#include "cdprepare/PlaylistEffectSettings.h"
#include "playback/WaveOperationController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

void WriteTone(const std::string& path, int frames, int rate, double level)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, rate, 2, 16));
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            samples.push_back(static_cast<std::int32_t>(level * 32767 * std::sin(2 * M_PI * 440.0 * i / rate + c)));
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

struct Measure {
    std::int64_t frames = 0;
    int peak = 0;
};

Measure Measured(const std::string& path, std::int64_t from = 0)
{
    CdWaveReader reader;
    Measure m;
    if (!reader.Open(path))
        return m;
    m.frames = reader.Frames();
    std::vector<std::int32_t> samples(static_cast<std::size_t>(reader.Frames() * 2));
    reader.Read(samples.data(), reader.Frames());
    for (std::size_t i = static_cast<std::size_t>(from * 2); i < samples.size(); ++i)
        m.peak = std::max(m.peak, std::abs(samples[i]));
    return m;
}

TEST(PlaylistEffectSettingsTest, OnlyASwitchedOnEqualiserThatChangesTheSoundIsActive)
{
    struct Case {
        const char* name;
        void (*change)(PlaylistEffectSettings&);
        bool flat;
        bool active;
    };
    const Case cases[] = {
        {"reset", [](PlaylistEffectSettings&) {}, true, false},
        {"on but flat", [](PlaylistEffectSettings& s) { s.on = 1; }, true, false},
        {"a band raised, off", [](PlaylistEffectSettings& s) { s.gains[7] = 65536; }, false, false},
        {"a band raised, on", [](PlaylistEffectSettings& s) { s.gains[7] = 65536, s.on = 1; }, false, true},
        {"a narrower band", [](PlaylistEffectSettings& s) { s.widths[14] = 65536, s.on = 1; }, false, true},
        {"level A halved", [](PlaylistEffectSettings& s) { s.levelA = 3276800, s.on = 1; }, false, true},
        {"level B raised", [](PlaylistEffectSettings& s) { s.levelB = 6553601, s.on = 1; }, false, true},
        {"program and flag only", [](PlaylistEffectSettings& s) { s.program = 4, s.modified = 1, s.on = 1; }, true,
         false},
    };
    for (const Case& c : cases) {
        PlaylistEffectSettings s;
        s.Reset(2);
        EXPECT_EQ(s.program, 2);
        c.change(s);
        EXPECT_EQ(s.IsFlat(), c.flat) << c.name;
        EXPECT_EQ(s.IsActive(), c.active) << c.name;
    }
    EXPECT_EQ(PercentToDecibelParameter(6553600), 0);
    EXPECT_EQ(PercentToDecibelParameter(3276800), -6 * 65536);
    EXPECT_EQ(PercentToDecibelParameter(13107200), 6 * 65536);
    // 6 x log2(0.8) = -1.9316...: truncated towards zero.
    EXPECT_EQ(PercentToDecibelParameter(5242880), static_cast<int>(6.0 * std::log2(0.8) * 65536.0));
}

class PlaylistEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(work);
        settings.Reset(-1);
        settings.on = 1;
        settings.levelA = 3276800; // half the level: -6 dB after the bands
        ApplyPlaylistEffectSettings(controller, settings);
    }
    int WorkFiles()
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(work))
            n += entry.is_regular_file() ? 1 : 0;
        return n;
    }
    void Add(const std::string& path)
    {
        CdSourceInfo info;
        ASSERT_TRUE(GetCdSourceInfo(path, &info));
        ASSERT_EQ(list.InsertFile(list.Count(), path, info.lengthMs, info.kind, info.IsCdFormat()), 1);
    }

    TempDir dir;
    std::string work = dir.path() + "/work";
    CWaveOperationController controller;
    PlaylistEffectSettings settings;
    CdTrackList list;
};

TEST_F(PlaylistEffectTest, TheBurnPlaysEqualisedFilesWhoseJointIsMixedFromThem)
{
    const std::string a = dir.path() + "/a.wav", b = dir.path() + "/b.wav";
    WriteTone(a, 44100 * 3, 44100, 0.5);
    WriteTone(b, 44100 * 2, 44100, 0.5);
    Add(a);
    Add(b);
    CdFadeSettings fades;
    fades.crossTimeMs = 1000;
    fades.fadeOutTimeMs = fades.fadeInTimeMs = 1000;
    ASSERT_EQ(list.SetFades(1, fades), 1);
    list.applyEffect = 1;

    CdTrackPreparation preparation(list, work);
    preparation.SetEffectController(&controller);
    std::vector<int> steps;
    preparation.SetProgress([&steps](int step, int) {
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
        return 1;
    });
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    // A short render may end before its first progress tick: the files below
    // show the work; the steps that did report come in the burn's order.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(steps[i] == kStepEffect || steps[i] == kStepCrossFading) << steps[i];
        if (i > 0)
            EXPECT_FALSE(steps[i - 1] == kStepCrossFading && steps[i] == kStepEffect);
    }

    const Measure source = Measured(a);
    const Measure first = Measured(list.NodeAt(0)->effectPath);
    const Measure second = Measured(list.NodeAt(1)->effectPath, 44100); // after the mixed second
    // The first track is cut where the overlap starts; the second keeps its length.
    EXPECT_EQ(first.frames, source.frames - 44100);
    EXPECT_EQ(second.frames, 44100 * 2);
    EXPECT_NEAR(first.peak, source.peak / 2.0, source.peak * 0.03);
    EXPECT_NEAR(second.peak, source.peak / 2.0, source.peak * 0.03);
    std::string path;
    int gap = 0, total = 0;
    list.GetBurnInfo(1, &path, &gap, &total);
    EXPECT_EQ(path, list.NodeAt(1)->effectPath);
    EXPECT_EQ(Measured(a).peak, source.peak); // the user's files stay as they were

    // A second run replaces the files instead of piling them up.
    const int files = WorkFiles();
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    EXPECT_EQ(WorkFiles(), files);

    // Without the switch the burn takes the unequalised files again.
    list.applyEffect = 0;
    list.GetBurnInfo(0, &path, &gap, &total);
    EXPECT_EQ(path, list.NodeAt(0)->currentPath);
}

TEST_F(PlaylistEffectTest, OnlyCdFormatFilesAreRenderedAndNothingIsLeftOfARefusal)
{
    const std::string wide = dir.path() + "/wide.wav", target = work + "/out.wav";
    WriteTone(wide, 48000, 48000, 0.5);
    std::string error = "stale";
    EXPECT_FALSE(RenderWithPlaylistEffect(controller, wide, target, {}, &error));
    EXPECT_TRUE(error.empty()); // refused without a message
    EXPECT_FALSE(std::filesystem::exists(target));

    // Without a controller to render through, the effect step fails.
    Add(wide);
    list.applyEffect = 1;
    CdTrackPreparation preparation(list, work);
    EXPECT_EQ(preparation.PrepareForBurn(0), 0);
}

} // namespace
