// Many threads on one null device: every buffer comes back once, in the
// order its thread wrote it, and nothing deadlocks.
#include "CallbackRecorder.h"
#include "NullDeviceFixture.h"
#include "TestBuffers.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

class WaveOutThreads : public NullDeviceTest {};

TEST_F(WaveOutThreads, WritersClockAndPollersTogether)
{
    const WAVEFORMATEX format = PcmFormat(8000, 1, 8);
    CallbackRecorder recorder;
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, NullOutputId(), &format, reinterpret_cast<DWORD_PTR>(&CallbackRecorder::OutputProc),
                          recorder.Instance(), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    constexpr std::size_t kPerWriter = 100;
    TestBuffers first(kPerWriter, 8);
    TestBuffers second(kPerWriter, 8);
    for (TestBuffers* set : {&first, &second})
        for (std::size_t i = 0; i < kPerWriter; ++i)
            ASSERT_EQ(waveOutPrepareHeader(device, set->Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);

    std::atomic<bool> writing{true};
    auto writer = [&](TestBuffers& set) {
        for (std::size_t i = 0; i < kPerWriter; ++i)
            EXPECT_EQ(waveOutWrite(device, set.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    };
    std::thread a(writer, std::ref(first));
    std::thread b(writer, std::ref(second));
    std::thread clock([&] {
        while (writing)
            NullDevice_AdvanceClock(1);
    });
    std::thread poller([&] {
        MMTIME time{};
        while (writing) {
            time.wType = TIME_BYTES;
            waveOutGetPosition(device, &time, sizeof(time));
            waveOutPause(device);
            waveOutRestart(device);
        }
    });
    a.join();
    b.join();
    NullDevice_AdvanceClock(2 * kPerWriter);
    writing = false;
    clock.join();
    poller.join();
    NullDevice_AdvanceClock(2 * kPerWriter);

    ASSERT_TRUE(recorder.WaitFor(MM_WOM_DONE, 2 * kPerWriter));
    const std::vector<DWORD_PTR> done = recorder.Params(MM_WOM_DONE);
    ASSERT_EQ(done.size(), 2 * kPerWriter);
    for (TestBuffers* set : {&first, &second}) {
        auto last = done.begin();
        for (std::size_t i = 0; i < kPerWriter; ++i) {
            const auto found = std::find(done.begin(), done.end(), set->Param(i));
            ASSERT_NE(found, done.end());
            EXPECT_GE(found, last) << "buffer " << i << " came back before an earlier one";
            last = found;
        }
    }
    ASSERT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
}

} // namespace
