// The text script of the null device (NullDevice_Configure, QA_NULL_AUDIO).
#include "NullDeviceFixture.h"

namespace {

class NullScript : public NullDeviceTest {
protected:
    static MMRESULT QueryOut(const WAVEFORMATEX& format)
    {
        return waveOutOpen(nullptr, NullOutputId(), &format, 0, 0, WAVE_FORMAT_QUERY);
    }
    static MMRESULT QueryIn(const WAVEFORMATEX& format)
    {
        return waveInOpen(nullptr, NullInputId(), &format, 0, 0, WAVE_FORMAT_QUERY);
    }
};

TEST_F(NullScript, RefusalsAndNoDriver)
{
    ASSERT_TRUE(NullDevice_Configure("refuse=rate:96000@out; refuse=bits:24 , nodriver=open@in"));
    const WAVEFORMATEX fast = PcmFormat(96000, 2, 16);
    const WAVEFORMATEX deep = PcmFormat(44100, 2, 24);
    const WAVEFORMATEX plain = PcmFormat(44100, 2, 16);
    EXPECT_EQ(QueryOut(fast), WAVERR_BADFORMAT);
    EXPECT_EQ(QueryOut(deep), WAVERR_BADFORMAT);
    EXPECT_EQ(QueryOut(plain), MMSYSERR_NOERROR);
    EXPECT_EQ(QueryIn(plain), MMSYSERR_NODRIVER);
}

TEST_F(NullScript, TagsByNameAndNumber)
{
    ASSERT_TRUE(NullDevice_Configure("refuse=tag:0x0003;refuse=pcm@in"));
    WAVEFORMATEX float32 = PcmFormat(48000, 2, 32);
    float32.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    EXPECT_EQ(QueryOut(float32), WAVERR_BADFORMAT);
    EXPECT_EQ(QueryOut(PcmFormat(48000, 2, 16)), MMSYSERR_NOERROR);
    EXPECT_EQ(QueryIn(PcmFormat(48000, 2, 16)), WAVERR_BADFORMAT);
}

TEST_F(NullScript, ClockAndLostDriver)
{
    ASSERT_TRUE(NullDevice_Configure("clock=instant"));
    EXPECT_FALSE(NullDevice_AdvanceClock(1));
    ASSERT_TRUE(NullDevice_Configure("clock=stepped;nodriver=lost"));
    EXPECT_TRUE(NullDevice_AdvanceClock(1));
    const WAVEFORMATEX format = PcmFormat(8000, 1, 8);
    HWAVEOUT out = nullptr;
    ASSERT_EQ(waveOutOpen(&out, NullOutputId(), &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    std::vector<char> data(8);
    WAVEHDR header{};
    header.lpData = data.data();
    header.dwBufferLength = 8;
    ASSERT_EQ(waveOutPrepareHeader(out, &header, sizeof(header)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutWrite(out, &header, sizeof(header)), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(NullScript, ABadScriptChangesNothing)
{
    const char* bad[] = {
        "clock=slow",       "delay=-5",        "delay=abc",        "refuse=rate:0",  "refuse=mp3",
        "refuse=pcm@side",  "nodriver=always", "input=tone:0",     "input=noise",    "volume=3",
        "refuse",           "refuse=bits:70000", "clock=instant;oops",
    };
    for (const char* script : bad) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(NullDevice_Configure(script));
        EXPECT_TRUE(NullDevice_AdvanceClock(1)) << "the stepped clock of the fixture stays";
        EXPECT_EQ(QueryOut(PcmFormat(44100, 2, 16)), MMSYSERR_NOERROR);
    }
    EXPECT_FALSE(NullDevice_Configure(nullptr));
    EXPECT_TRUE(NullDevice_Configure(""));
    EXPECT_TRUE(NullDevice_Configure(" ; ,"));
    EXPECT_TRUE(NullDevice_Configure("delay=0x10;input=tone:440;input=silence"));
}

TEST_F(NullScript, RulesStayWithinTheLimit)
{
    std::string script;
    for (UINT i = 0; i < NULLDEVICE_MAX_RULES; ++i)
        script += "refuse=rate:" + std::to_string(1000 + i) + ";";
    ASSERT_TRUE(NullDevice_Configure(script.c_str()));
    EXPECT_FALSE(NullDevice_Configure("refuse=rate:5"));
}

} // namespace
