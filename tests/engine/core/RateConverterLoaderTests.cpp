// Which converter serves is settled once per process, so each case runs in a
// fresh child process (the re-executing death-test style).
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "RateTestSupport.h"
#include "VxWaveCore/CpuCaps.h"
#include "VxWaveCore/ProcessorFeatures.h"
#include "VxWaveCore/WaveOut24Bits.h"

namespace {

constexpr char kActivated[] = "\r\nVxFormatConv5.dll : External Format Convertor is Activated!!";

class RateConverterLoader : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// 44100 frames from 44100 Hz to 48000 Hz through the engine's entry point.
std::size_t FramesFromOneSecond()
{
    RateStreamSpec setup;
    setup.source = RateFormat(2, 44100, 16);
    setup.destination = RateFormat(2, 48000, 16);
    setup.drainUntilEmpty = true;
    const auto r = ConvertWithEngine(setup, std::vector<unsigned char>(44100 * 4));
    return FramesOf(r, setup.destination);
}

TEST_F(RateConverterLoader, ModuleBesideTheLibraryServes)
{
    EXPECT_EXIT(
        {
            unsetenv("QA_NO_FORMATCONV5");
            const bool ok = wvGetIPPoints(44100) == 512 && FramesFromOneSecond() == 48000;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::HasSubstr(kActivated));
}

TEST_F(RateConverterLoader, EnvironmentKeepsTheBuiltInConverter)
{
    EXPECT_EXIT(
        {
            setenv("QA_NO_FORMATCONV5", "1", 1);
            const bool ok = wvGetIPPoints(44100) == 160 && FramesFromOneSecond() == 48000;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("Activated")));
}

TEST_F(RateConverterLoader, ModuleLoadedBySomeoneElseIsNotUsed)
{
    EXPECT_EXIT(
        {
            unsetenv("QA_NO_FORMATCONV5");
            void* theirs = dlopen(QA_FORMATCONV5_PATH, RTLD_NOW);
            const bool ok = theirs != nullptr && wvGetIPPoints(44100) == 160 && wvGetIPPoints(48000) == 168;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("Activated")));
}

// The first look-up probes the processor and leaves the user's 24-bit output
// choice as it was.
TEST_F(RateConverterLoader, FirstLookUpProbesProcessorAndKeepsTwentyFourBitOutput)
{
    EXPECT_EXIT(
        {
            wvSetWaveOut24Bits(1);
            bool ok = wvGetWaveOut24Bits() == 1 && ProcessorHasMmx() == 0;
            wvGetIPPoints(44100);
            ok = ok && wvGetWaveOut24Bits() == 1 && ProcessorHasMmx() == GetCPUCaps(11);
            wvSetWaveOut24Bits(0);
            ok = ok && FramesFromOneSecond() == 48000 && wvGetWaveOut24Bits() == 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
