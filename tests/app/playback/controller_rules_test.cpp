// Rules the controller keeps while operations run: slots an operation holds
// stay, effects are not swapped under it; playlists and the live equaliser in
// renders; cached images stay readable while pinned.
#include "PlaybackFixture.h"

#include "playback/AudioFileMemoryCache.h"
#include "playback/LibraryFilter.h"
#include "playback/WaveOperation.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"

#include <cmath>
#include <cstring>

TEST_F(PlaybackTest, ScalerSlotsAndTheMainEffectStayWhileAnOperationHoldsThem)
{
    NullDevice_Reset();
    NullDevice_SetClock(NULLCLOCK_REALTIME);
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    controller.EnableRateScaler(TRUE);
    GUID first{};
    first.Data1 = 1;
    controller.SetMainEffect(first);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = static_cast<int>(waveOutGetNumDevs()) - 1;
    request.format = &format;
    request.rangeEnd = 4000;
    request.loopCount = 0;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);

    controller.EnableRateScaler(FALSE);
    EXPECT_EQ(controller.LocateFilter(-1, 0, 4, nullptr, nullptr, nullptr), 0);
    GUID second{};
    second.Data1 = 2;
    controller.SetMainEffect(second);
    GUID now{};
    controller.GetMainEffectId(&now);
    EXPECT_EQ(now.Data1, 1u);

    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    controller.EnableRateScaler(FALSE);
    EXPECT_EQ(controller.LocateFilter(-1, 0, 4, nullptr, nullptr, nullptr), kOperationFailedResult);
    controller.SetMainEffect(second);
    controller.GetMainEffectId(&now);
    EXPECT_EQ(now.Data1, 2u);
    NullDevice_Reset();
}

TEST_F(PlaybackTest, AnEffectChosenThroughTheSequencerManagerFillsTheMainOrThePlaylistSlot)
{
    // The built-in graphic equaliser.
    GUID equaliser = {0xF8F1AFCE, 0x56BA, 0x4B86, {0xBF, 0x19, 0x48, 0x23, 0xC2, 0x74, 0x72, 0x71}};
    CQVTBaseSeqFilterManager* manager = controller.Sequencer();
    CLibraryFilter* slot = nullptr;
    int kind = 0;
    // Other banks and slot kinds, and no effect record, take nothing.
    struct Refused {
        int bank;
        int kind;
        GUID* effect;
    };
    for (const Refused& refused : {Refused{0, 0, &equaliser}, Refused{-1, 4, &equaliser}, Refused{-1, 0, nullptr}})
        EXPECT_EQ(manager->OnEffectChosen(refused.bank, 0, refused.kind, refused.effect), nullptr) << refused.bank;
    GUID held{};
    controller.GetMainEffectId(&held);
    EXPECT_EQ(held.Data1, 0u);
    EXPECT_EQ(controller.LocateFilter(-1, 0, 6, nullptr, nullptr, nullptr), kOperationFailedResult);

    for (int slotKind : {0, 6}) {
        void* taken = manager->OnEffectChosen(-1, 0, slotKind, &equaliser);
        ASSERT_EQ(controller.LocateFilter(-1, 0, slotKind, &slot, &kind, nullptr), 0) << slotKind;
        EXPECT_EQ(taken, slot) << slotKind;
        EXPECT_EQ(kind, 11) << slotKind;
    }
    controller.GetMainEffectId(&held);
    EXPECT_TRUE(held == equaliser);
    controller.GetPlaylistEffectId(&held);
    EXPECT_TRUE(held == equaliser);

    // While a playback runs the choice is refused, and says so.
    NullDevice_Reset();
    NullDevice_SetClock(NULLCLOCK_REALTIME);
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(5000, 0, 0));
    auto document = DocumentOf(Path("a.wav"), 5000);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = document.get();
    request.deviceIndex = static_cast<int>(waveOutGetNumDevs()) - 1;
    request.format = &format;
    request.loopCount = 0;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    GUID other{};
    other.Data1 = 7;
    EXPECT_EQ(manager->OnEffectChosen(-1, 0, 0, &other), nullptr);
    controller.GetMainEffectId(&held);
    EXPECT_TRUE(held == equaliser);
    controller.StopOperationAndReport(0, kOutputSlot, nullptr);
    NullDevice_Reset();
}

TEST_F(PlaybackTest, APlaylistRendersItsTracksWithTheGapsBetweenThem)
{
    WritePlainWave(Path("one.wav"), 2, 44100, 16, StereoRamp(3000, 1, 1));
    WritePlainWave(Path("two.wav"), 1, 44100, 8, std::vector<std::int32_t>(2000, 50));
    const std::string one = Path("one.wav");
    const std::string two = Path("two.wav");
    WavePlaylistItem second{two.c_str(), 100, 0, nullptr};
    WavePlaylistItem first{one.c_str(), 0, 0, &second};
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    const std::string target = Path("list.wav");
    request.playlist = &first;
    request.targetFile = target.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.waitUntilDone = 1;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(target);
    // 3000 frames, 100 ms of gap (4410 frames), 2000 frames of the second track.
    ASSERT_EQ(got.size(), (3000u + 4410u + 2000u) * 2);
    EXPECT_EQ(got[2 * 2999], 3000);
    EXPECT_EQ(got[2 * 3000], 0);
    EXPECT_EQ(got[2 * (3000 + 4409)], 0);
    // The 8-bit mono track widened to 16-bit stereo: 50 << 8 on both sides.
    EXPECT_EQ(got[2 * (3000 + 4410)], 50 * 256);
    EXPECT_EQ(got[2 * (3000 + 4410) + 1], 50 * 256);
}

TEST_F(PlaybackTest, TheLiveEqualiserOutputGainScalesARender)
{
    std::vector<std::int32_t> tone;
    for (int i = 0; i < 20000; ++i) {
        const auto v = static_cast<std::int32_t>(4000 * std::sin(2 * M_PI * 1000.0 * i / 44100.0));
        tone.push_back(v);
        tone.push_back(v);
    }
    WritePlainWave(Path("a.wav"), 2, 44100, 16, tone);
    auto document = DocumentOf(Path("a.wav"), 20000);
    controller.SetMainEffect(GUID{});
    ASSERT_EQ(controller.GetMainEffect()->CreateByKind(11), 1);
    controller.SetFilterParameter(-1, 0, 0, 11, 0, 1, 1);
    // +6.0206 dB: twice the amplitude.
    controller.SetFilterParameter(-1, 0, 0, 11, 2, static_cast<int>(20.0 * std::log10(2.0) * 65536.0), 1);
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    ASSERT_EQ(controller.RenderDocument(Path("eq.wav").c_str(), &format, document.get(), 1, 1, 0, kOpenEnd, 204, 204,
                                        nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0),
              kOperationStarted);
    const std::vector<std::int16_t> got = SoxSamples16(Path("eq.wav"));
    ASSERT_EQ(got.size(), 40000u);
    for (std::size_t i = 2000; i < 20000; i += 37)
        ASSERT_NEAR(got[2 * i], 2 * tone[2 * i], 8) << i;
}

TEST_F(PlaybackTest, APinnedCacheImageOutlivesAPurge)
{
    // More than a megabyte: a freed image of this size leaves the address
    // space at once, so reading it after a wrong free faults.
    constexpr int kFrames = 300000;
    WritePlainWave(Path("a.wav"), 2, 44100, 16, StereoRamp(kFrames, 7, 7));
    CAudioFileMemoryCache cache;
    ASSERT_TRUE(cache.SetFormat(nullptr, Pcm(2, 44100, 16)));
    ASSERT_EQ(cache.Load(Path("a.wav").c_str(), 44100), 1);
    const void* image = nullptr;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    const void* token = cache.PinImage(Path("a.wav").c_str(), &image, &format, &frames);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(frames, kFrames);
    cache.Purge(0);
    cache.Release(Path("a.wav").c_str(), TRUE);
    // Still the file's samples: the purge waits for the reader.
    for (int frame : {0, kFrames / 2, kFrames - 1}) {
        std::int16_t sample = 0;
        std::memcpy(&sample, static_cast<const char*>(image) + 4 * static_cast<std::size_t>(frame), 2);
        EXPECT_EQ(sample, static_cast<std::int16_t>(7 + frame)) << frame;
    }
    cache.UnpinImage(token);
    EXPECT_EQ(cache.PinImage(Path("a.wav").c_str(), &image, &format, &frames), nullptr);
}
