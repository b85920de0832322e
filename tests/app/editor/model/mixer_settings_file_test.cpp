#include "AutomationStreamBytes.h"
#include "EditorModelFixture.h"
#include "editor/MixerSettingsFile.h"
#include "PlayerBlockProbe.h"

#include <gtest/gtest.h>

#include "VxWaveCore/FaderPan.h"

#include <fstream>

namespace {

class SesBytes {
public:
    SesBytes& Text(const std::string& t)
    {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
    SesBytes& Length(std::uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(n >> (8 * i)));
        return *this;
    }
    SesBytes& Block(const std::vector<unsigned char>& data)
    {
        Length(static_cast<std::uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    std::vector<unsigned char> bytes;
};

const std::vector<unsigned char> kState = {'m', 'i', 'x', 0, 1, 2};

std::vector<unsigned char> BlobOf(const std::vector<unsigned char>& state)
{
    std::vector<unsigned char> blob = {static_cast<unsigned char>(state.size()), 0, 0, 0};
    blob.insert(blob.end(), state.begin(), state.end());
    return blob;
}

class MixerSettingsFileTest : public EditorModelFixture {
protected:
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string source = dir.file(name);
        std::ofstream(source + ".ses", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return source;
    }
};

TEST_F(MixerSettingsFileTest, Version2CarriesMixerStateAndAutomation)
{
    AutomationStreamBytes stream;
    stream.Lane({{1.0f, 0, 0}, {0.5f, 4410, 0}}).Lane({{0.0f, 10, 0}});
    SesBytes ses;
    ses.Text("Quor len 6.0 MixerData 2.00").Block(kState).Text("Quor len 6.0 AutomateData 1.00").Block(stream.bytes);
    LoadMixerSettingsFile(model, Write("song.wav", ses.bytes).c_str());
    EXPECT_TRUE(model.mixerStatePending);
    EXPECT_EQ(model.MixerBlob(), BlobOf(kState));
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_VOLUME), 2);
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_PAN), 1);
}

TEST_F(MixerSettingsFileTest, ALoadIntoThePlayedTrackWaitsForThePlayersBlockAndIsHeard)
{
    AutomationStreamBytes stream;
    stream.Lane({{1.0f, 0, 0}, {0.5f, 4410, 0}}).Lane({{0.0f, 10, 0}});
    SesBytes ses;
    ses.Text("Quor len 6.0 MixerData 2.00").Block(kState).Text("Quor len 6.0 AutomateData 1.00").Block(stream.bytes);
    const std::string path = Write("song.wav", ses.bytes);
    // Into a track the player does not play, the points land at once.
    WaveEditorModel other;
    EXPECT_TRUE(EditLandsDuringAPlayerBlock(other.Automation(), [&] { LoadMixerSettingsFile(other, path.c_str()); }));
    GetAutomationPlayer().SetTrack(&model.Automation());
    EXPECT_FALSE(EditLandsDuringAPlayerBlock(model.Automation(), [&] { LoadMixerSettingsFile(model, path.c_str()); }));
    EXPECT_EQ(model.Automation().GetPointCount(AUTOMATION_VOLUME), 2);
    // The player reads the loaded lanes: at frame 2205 the volume is half way from 1.0 to 0.5, the pan full left.
    GetAutomationPlayer().BeginPlayback(2205, AutomationPlayer::kNoWrap);
    float left[1] = {0.5f}, right[1] = {0.25f};
    GetAutomationPlayer().ProcessBlock(left, right, 1);
    GetAutomationPlayer().SetTrack(nullptr);
    wpGetFaderPan()->SetFader(1.0f);
    wpGetFaderPan()->SetPan(0.5f);
    CFaderPan reference;
    reference.SetFader(0.75f);
    reference.SetPan(0.0f);
    float frame[2] = {0.5f, 0.25f};
    reference.process(frame, frame);
    EXPECT_FLOAT_EQ(left[0], frame[0]);
    EXPECT_FLOAT_EQ(right[0], frame[1]);
}

TEST_F(MixerSettingsFileTest, HeadersAndLengthsDecideWhatIsTaken)
{
    AutomationStreamBytes stream;
    stream.Lane({{1.0f, 0, 0}});
    struct Case {
        const char* name;
        SesBytes ses;
        bool blob;
        int points;
    };
    std::vector<Case> cases;
    cases.push_back({"1.00 has no automation", SesBytes(), true, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData 1.00").Block(kState).Text("Quor len 6.0 AutomateData 1.00").Block(
        stream.bytes);
    cases.push_back({"damaged automation header", SesBytes(), true, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData 2.00").Block(kState).Text("Quor len 6.0 AutomateData 9.99").Block(
        stream.bytes);
    cases.push_back({"foreign header", SesBytes(), false, 0});
    cases.back().ses.Text("Quor len 5.0 MixerData 2.00").Block(kState);
    cases.push_back({"N past the end", SesBytes(), false, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData 2.00").Length(0x7FFFFFF0u).Text("abc");
    cases.push_back({"N + 4 wraps in 32 bits", SesBytes(), false, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData 2.00").Length(0xFFFFFFFFu).Text("abcdefgh");
    cases.push_back({"M past the end", SesBytes(), true, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData 2.00").Block(kState).Text("Quor len 6.0 AutomateData 1.00").Length(
        0xFFFFFFFFu);
    cases.push_back({"header cut short", SesBytes(), false, 0});
    cases.back().ses.Text("Quor len 6.0 MixerData");
    int n = 0;
    for (auto& c : cases) {
        WaveEditorModel fresh;
        fresh.SetMixerBlob("old", 3);
        LoadMixerSettingsFile(fresh, Write("f" + std::to_string(n++) + ".wav", c.ses.bytes).c_str());
        EXPECT_EQ(fresh.MixerBlob(), c.blob ? BlobOf(kState) : std::vector<unsigned char>{}) << c.name;
        EXPECT_EQ(fresh.Automation().GetPointCount(AUTOMATION_VOLUME), c.points) << c.name;
    }
}

TEST_F(MixerSettingsFileTest, MissingFileResetsTheMixerState)
{
    model.SetMixerBlob("old", 3);
    LoadMixerSettingsFile(model, dir.file("none.wav").c_str());
    EXPECT_TRUE(model.MixerBlob().empty());
    EXPECT_TRUE(model.mixerStatePending);
}

} // namespace
