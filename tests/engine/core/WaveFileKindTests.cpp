#include <gtest/gtest.h>

#include "VxWaveCore/WaveFile.h"

namespace {

struct KindCase {
    const char* path;
    int rawFlag;
    AudioFileKind kind;
};

TEST(WaveFileKind, ExtensionDecidesWithoutRegardToCase)
{
    const KindCase cases[] = {
        {"take.RF64", 0, AUDIOFILE_OTHER}, {"take.rf64", 0, AUDIOFILE_OTHER}, {"take.RF6", 0, AUDIOFILE_RF6},
        {"x.Au", 0, AUDIOFILE_AU},         {".au", 0, AUDIOFILE_AU},          {"au", 0, AUDIOFILE_OTHER},
        {"c.SND", 0, AUDIOFILE_AU},        {"A.WAV", 0, AUDIOFILE_WAV},       {".wav", 0, AUDIOFILE_WAV},
        {"wav", 0, AUDIOFILE_OTHER},       {"x.wav.bak", 0, AUDIOFILE_OTHER}, {"b.aif", 0, AUDIOFILE_AIFF},
        {"b.AIFF", 0, AUDIOFILE_AIFF},     {"d.mp3", 0, AUDIOFILE_MP3},       {"e.aa3", 0, AUDIOFILE_OMA},
        {"e.OMA", 0, AUDIOFILE_OMA},       {"f.3gp", 0, AUDIOFILE_3GP},       {"f.3g2", 0, AUDIOFILE_3G2},
        {"g.m4a", 0, AUDIOFILE_AAC},       {"g.aac", 0, AUDIOFILE_AAC},       {"h.dsf", 0, AUDIOFILE_DSF},
        {"h.dff", 0, AUDIOFILE_DFF},       {"h.wsd", 0, AUDIOFILE_WSD},       {"r.raw", 0, AUDIOFILE_OTHER},
        {"r.RAW", 1, AUDIOFILE_RAW},       {"r.wav", 1, AUDIOFILE_WAV},       {"", 0, AUDIOFILE_OTHER},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(wvGetAudioFileKind(c.path, c.rawFlag), c.kind) << c.path << " raw " << c.rawFlag;
    EXPECT_EQ(wvGetAudioFileKind(nullptr, 1), AUDIOFILE_OTHER);
}

} // namespace
