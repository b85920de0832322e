// The environment an unmodified program is steered by: read once, at the
// library's first use, so each case runs in a fresh process.
#include "NullDeviceFixture.h"

#include <cstdlib>

namespace {

TEST(WaveDeviceEnvironment, NullDevicesOnlyAndAScript)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QA_AUDIO_DEVICES", "null", 1);
    setenv("QA_NULL_AUDIO", "refuse=extensible@out;clock=instant", 1);
    EXPECT_EXIT(
        {
            WAVEFORMATEXTENSIBLE extensible{};
            extensible.Format = PcmFormat(96000, 2, 24);
            extensible.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
            extensible.Format.cbSize = 22;
            extensible.Samples.wValidBitsPerSample = 24;
            extensible.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
            const WAVEFORMATEX plain = PcmFormat(96000, 2, 24);
            WAVEOUTCAPSA caps{};
            const bool ok = waveOutGetNumDevs() == 1 && waveInGetNumDevs() == 1 &&
                            waveOutGetDevCapsA(0, &caps, sizeof(caps)) == MMSYSERR_NOERROR &&
                            std::string(caps.szPname) == NULLDEVICE_NAME &&
                            waveOutOpen(nullptr, 0, &extensible.Format, 0, 0, WAVE_FORMAT_QUERY) == WAVERR_BADFORMAT &&
                            waveInOpen(nullptr, 0, &extensible.Format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR &&
                            waveOutOpen(nullptr, 0, &plain, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR &&
                            NullDevice_AdvanceClock(1) == FALSE;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    // A script with an error is ignored as a whole.
    setenv("QA_NULL_AUDIO", "clock=stepped;refuse=mp3", 1);
    EXPECT_EXIT(
        {
            NullDevice_HideSystemDevices(TRUE);
            std::exit(NullDevice_AdvanceClock(1) == FALSE ? 0 : 1);  // the real-time clock stayed
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("QA_AUDIO_DEVICES");
    unsetenv("QA_NULL_AUDIO");
}

} // namespace
