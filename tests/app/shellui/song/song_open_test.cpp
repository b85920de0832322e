// A song opened in the program is heard: it is rendered through the
// synthesizer into a new untitled document at the song rate, which plays.
#include "AppFixture.h"

#include "document/PeakBuildThread.h"
#include "document/WaveDocument.h"
#include "editorwindow/WaveEditorFrame.h"
#include "midi/AudioItems.h"
#include "midi/SongContainer.h"
#include "midi/SongRegistry.h"
#include "resource_editor_window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Format 0 at 480 ticks per quarter and the default 120 BPM: middle C from
// half a second for a quarter note, in a song of one 4/4 measure (2 s).
void WriteOneNoteSong(const std::string& path)
{
    static const unsigned char smf[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                        'M', 'T', 'r', 'k', 0, 0, 0, 14,
                                        0x83, 0x60, 0x90, 60, 100,  // tick 480: note on
                                        0x83, 0x60, 0x80, 60, 0,    // tick 960: note off
                                        0x00, 0xFF, 0x2F, 0x00};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(smf), sizeof smf);
}

// 16-bit mono silence at 44100 Hz.
void WriteSilentWave(const std::string& path, std::uint32_t frames)
{
    const std::uint32_t data = frames * 2, riff = 36 + data, format = 16, rate = 44100, bytes = rate * 2;
    const std::uint16_t pcm = 1, channels = 1, align = 2, bits = 16;
    std::ofstream out(path, std::ios::binary);
    auto put = [&](const void* p, std::size_t n) { out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n)); };
    put("RIFF", 4), put(&riff, 4), put("WAVEfmt ", 8), put(&format, 4), put(&pcm, 2), put(&channels, 2);
    put(&rate, 4), put(&bytes, 4), put(&align, 2), put(&bits, 2), put("data", 4), put(&data, 4);
    const std::vector<char> silence(data, 0);
    put(silence.data(), silence.size());
}

class SongOpenTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        song_ = files_.path() + "/tune.mid";
        WriteOneNoteSong(song_);
        synthSetting_ = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Brannox/QuorlenAce64/VxSynth_M.ini";
        std::filesystem::create_directories(synthSetting_.parent_path());
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::filesystem::remove(synthSetting_);
        *SongRenderRateChoice() = 0;
    }
    bool WorkFolderHoldsWaves() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(work_.path()))
            if (entry.path().extension() == ".wav")
                return true;
        return false;
    }
    std::string song_;
    std::filesystem::path synthSetting_;
};

TEST_F(SongOpenTest, ASongOpenedIsRenderedIntoANewUntitledDocumentAtTheSongRateThatPlays)
{
    std::ofstream(synthSetting_) << "SoundFont=/usr/share/sounds/sf2/TimGM6mb.sf2\n";
    *SongRenderRateChoice() = 1;
    ASSERT_TRUE(Start({song_}));
    winui::PumpPendingMessages();
    auto* editor = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    ASSERT_NE(editor, nullptr) << (boxes_.empty() ? std::string() : boxes_.front());
    EXPECT_TRUE(editor->Model().sourcePath.empty()) << "untitled: a save asks for a name";
    const WaveDocument& doc = editor->Model().Document();
    std::int64_t length = 0;
    DWORD rate = 0;
    WORD bits = 0, channels = 0;
    doc.GetFormat(&length, &rate, &bits, &channels);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(channels, 2);
    EXPECT_NEAR(static_cast<double>(length), 2.0 * 22050, 500);
    std::vector<std::int16_t> frames(static_cast<std::size_t>(length * 2));
    doc.ReadFrames(0, length, frames.data(), static_cast<std::int64_t>(frames.size() * 2), 0);
    std::int64_t onset = -1;
    for (std::size_t i = 0; i < frames.size() && onset < 0; ++i)
        if (std::abs(frames[i]) > 200)
            onset = static_cast<std::int64_t>(i / 2);
    // Half a second in, within one render block (250 frames at 22050 Hz).
    EXPECT_GE(onset, 11025 - 250);
    EXPECT_LE(onset, 11025 + 250);

    // The song sees the playing audio as busy (a track cleared meanwhile keeps the song's selection).
    EXPECT_FALSE(IsAudioBusy());
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    EXPECT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 3000));
    EXPECT_TRUE(IsAudioBusy());
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    EXPECT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() == FALSE; }, 3000));
    EXPECT_FALSE(IsAudioBusy());
}

TEST_F(SongOpenTest, ASongThatCannotBeRenderedSaysWhyAndLeavesNoDocumentOrWorkFile)
{
    std::ofstream(synthSetting_) << "SoundFont=/nonexistent.sf2\n";
    ASSERT_TRUE(Start({song_}));
    winui::PumpPendingMessages();
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 0);
    // The start-up scan may also ask about the synthesizer that does not open.
    int told = 0;
    for (const std::string& box : boxes_)
        told += box.find("song cannot be rendered") != std::string::npos &&
                box.find("synthesizer") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(WorkFolderHoldsWaves());
}

TEST_F(SongOpenTest, APeakFileTheFrameBuildsMarksTheSongsAudioEventsOnThatFileReady)
{
    ASSERT_TRUE(Start({}));
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetPeakWorker(), nullptr);
    SongContainer* song = GetSongContainer();
    ASSERT_NE(song, nullptr);
    const std::string wave = files_.path() + "/take.wav", other = files_.path() + "/other.wav";
    WriteSilentWave(wave, 4000);
    WriteSilentWave(other, 4000);
    auto cursor = song->OpenTrackCursor(SongTracks::kFirstAudio);
    for (const std::string& path : {wave, other}) {
        std::vector<uint8_t> item(AudioItem::kPath + path.size() + 1, 0);
        const uint32_t rate = 44100, end = 4000;
        std::memcpy(item.data() + AudioItem::kRate, &rate, 4);
        std::memcpy(item.data() + AudioItem::kEnd, &end, 4);
        std::memcpy(item.data() + AudioItem::kPath, path.c_str(), path.size());
        cursor->SeekTick(0);
        ASSERT_GE(cursor->InsertEventWithData(MakeSongEventF1(0, 0, 0), item.data(), static_cast<int>(item.size()),
                                              false), 0);
    }
    auto ready = [&](int index) {
        return (song->Track(SongTracks::kFirstAudio)->records()[index].bytes[7] & kAudioPeaksReady) != 0;
    };
    ASSERT_FALSE(ready(0));
    ASSERT_EQ(frame->GetPeakWorker()->Enqueue(frame->m_hWnd, wave.c_str()), 1);
    EXPECT_TRUE(winui::PumpUntil([&] { return ready(0); }, 20000));
    EXPECT_FALSE(ready(1));
}

} // namespace
