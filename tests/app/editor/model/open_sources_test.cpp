// Opening files whose tags or DSD stream the editor takes over: tags written
// by ffmpeg into MP3, Ogg Vorbis, FLAC, M4A and WMA files arrive in the source
// format's record and are carried into the others; a DSF file made by the
// DSD codec library opens decoded to PCM or as a native DSD document.
#include "ActiveDocumentScope.h"
#include "DsfTone.h"
#include "EditorModelFixture.h"
#include "MonitorDuringProgress.h"
#include "MonitorStateReceiver.h"
#include "document/FileKinds.h"
#include "editor/OpenFile.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/SettingsStore.h"

#include "win32/nulldevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

class OpenSourcesTest : public EditorModelFixture {
protected:
    // One second of a 1 kHz tone at half scale, with a title and an artist.
    bool WriteWithFfmpeg(const std::string& path, const char* codec)
    {
        const std::string command = std::string("ffmpeg -loglevel error -y -f lavfi -i "
                                                "'sine=frequency=1000:sample_rate=44100:duration=1' -ac 2 -c:a ") +
                                    codec + " -metadata title='Tone Title' -metadata artist='Tone Artist' '" + path +
                                    "'";
        return std::system(command.c_str()) == 0;
    }

    // A DSF file of one second of a 1 kHz tone at half scale (DSD64).
    std::string WriteDsf()
    {
        const std::string dsf = dir.file("tone.dsf");
        EXPECT_TRUE(WriteDsfTone(dir.file("tone.pcm"), dsf, 16383.0));
        return dsf;
    }

    // The largest magnitude of the left channel past the first tenth of a second.
    double LeftPeak()
    {
        const WaveDocument& doc = model.Document();
        const int width = doc.GetBits() == 16 ? 2 : 4;
        const std::int64_t from = doc.GetRate() / 10, to = from + 4410;
        std::vector<unsigned char> buffer(static_cast<std::size_t>((to - from) * 2 * width));
        EXPECT_TRUE(doc.ReadFrames(from, to, buffer.data(), static_cast<std::int64_t>(buffer.size()), 3));
        double peak = 0;
        for (std::size_t i = 0; i < buffer.size(); i += 2 * static_cast<std::size_t>(width)) {
            double v = 0;
            if (width == 2)
                v = static_cast<std::int16_t>(buffer[i] | buffer[i + 1] << 8) / 32768.0;
            else
                v = static_cast<std::int32_t>(buffer[i] | buffer[i + 1] << 8 | buffer[i + 2] << 16 |
                                              static_cast<std::uint32_t>(buffer[i + 3]) << 24) /
                    (doc.GetBits() == 24 ? 8388608.0 : 2147483648.0);
            peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }

    void Answer(int answer)
    {
        winui::SetMessageBoxResponder([this, answer](const winui::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return answer;
        });
    }
};

TEST_F(OpenSourcesTest, TagsOfCompressedSourcesReachEveryRecord)
{
    struct Case {
        const char* file;
        const char* codec;
        int kind;
    } cases[] = {
        {"tone.mp3", "libmp3lame", EDFILE_MP3},
        {"tone.ogg", "libvorbis", EDFILE_OGG},
        {"tone.flac", "flac", EDFILE_FLAC},
        {"tone.m4a", "aac", EDFILE_M4A},
        {"tone.wma", "wmav2", EDFILE_WMA},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.file);
        ASSERT_TRUE(WriteWithFfmpeg(path, c.codec)) << c.file;
        WaveEditorModel opened;
        ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1) << c.file;
        EXPECT_EQ(opened.fileKind, static_cast<std::uint32_t>(c.kind)) << c.file;
        const EditorTagRecords& tags = opened.Tags();
        EXPECT_EQ(tags.info.title, "Tone Title") << c.file << ": carried into the INFO texts";
        EXPECT_EQ(tags.info.artist, "Tone Artist") << c.file;
        const char* id3Title = tags.id3.title();
        EXPECT_STREQ(id3Title ? id3Title : "", "Tone Title") << c.file;
        EXPECT_EQ(c.kind == EDFILE_M4A ? tags.mp4.title : tags.ogg.title, "Tone Title") << c.file;
        if (c.kind == EDFILE_OGG)
            EXPECT_GT(opened.bitRate, 0u) << "the nominal bit rate";
        if (c.kind == EDFILE_M4A)
            EXPECT_FALSE(opened.formatText.empty());
    }
}

TEST_F(OpenSourcesTest, ChaptersOfAnM4aBecomeChapterMarkers)
{
    const std::string chapters = dir.file("chapters.txt");
    std::ofstream(chapters) << ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Intro\n"
                               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Second part\n";
    const std::string path = dir.file("book.m4a");
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i "
                                "'sine=frequency=1000:sample_rate=44100:duration=3' -i '" +
                                chapters + "' -map_metadata 1 -map_chapters 1 -c:a aac '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(OpenFileInEditor(model, path.c_str(), OpenOptions{}), 1);
    ASSERT_EQ(model.Markers().GetCount(), 2);
    EXPECT_EQ(model.Markers().At(0)->position, 0);
    EXPECT_EQ(model.Markers().At(0)->name, "Intro");
    EXPECT_EQ(model.Markers().At(1)->position, 66150) << "1.5 s at 44100 Hz";
    EXPECT_EQ(model.Markers().At(1)->name, "Second part");
    EXPECT_EQ(model.Markers().At(1)->type, MARK_CHAPTER);
    EXPECT_FALSE(model.modified);

    WaveEditorModel secondary;
    OpenOptions options;
    options.secondary = true;
    ASSERT_EQ(OpenFileInEditor(secondary, path.c_str(), options), 1);
    EXPECT_EQ(secondary.Markers().GetCount(), 0) << "a secondary open skips the chapters";
}

TEST_F(OpenSourcesTest, DsdDeclinedOpensAsANativeDocumentOverItsPcmSide)
{
    const std::string dsf = WriteDsf();
    Answer(IDNO);
    ASSERT_EQ(OpenFileInEditor(model, dsf.c_str(), OpenOptions{}), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Do you want to decord to PCM?");
    EXPECT_TRUE(model.nativeDsd);
    EXPECT_EQ(model.fileKind, static_cast<std::uint32_t>(EDFILE_DSF));
    EXPECT_EQ(model.sourcePath, dsf);
    EXPECT_EQ(model.bitRate, 2822400u);
    const WaveDocument& doc = model.Document();
    EXPECT_EQ(doc.GetRate(), 44100u);
    EXPECT_EQ(doc.GetBits(), 16);
    EXPECT_NEAR(static_cast<double>(doc.GetLength()), 44100.0, 441.0);
    EXPECT_EQ(doc.Dsd().dsdRate, 2822400u / 16);
    EXPECT_EQ(doc.Dsd().dsdLength, 2822400u);
    EXPECT_EQ(doc.Dsd().channelCount, 2u);
    EXPECT_EQ(doc.Dsd().blockSize, 4096u);
    EXPECT_EQ(doc.Dsd().text, dsf);
    EXPECT_EQ(doc.GetList(DOC_CHANNEL_LEFT)->dsd.text, dsf) << "the segments name the DSD source";
    EXPECT_NE(model.workPath, dsf);
    EXPECT_NEAR(LeftPeak(), 0.5, 0.05) << "the PCM side holds the tone";
}

TEST_F(OpenSourcesTest, DsdDecodedBecomesAPcmWaveOfTheChosenFormat)
{
    const std::string dsf = WriteDsf();
    Answer(IDYES);
    OpenOptions options;
    int proposedRate = 0, proposedBits = 0;
    options.chooseDecodeFormat = [&](int* rate, int* bits) {
        proposedRate = *rate;
        proposedBits = *bits;
        *rate = 88200;
        return true;
    };
    ASSERT_EQ(OpenFileInEditor(model, dsf.c_str(), options), 1);
    EXPECT_EQ(proposedRate, 44100);
    EXPECT_EQ(proposedBits, 24);
    EXPECT_FALSE(model.nativeDsd);
    EXPECT_EQ(model.fileKind, static_cast<std::uint32_t>(EDFILE_WAVE));
    EXPECT_EQ(model.sourcePath, dir.file("tone.wav"));
    EXPECT_EQ(model.Document().Dsd().dsdRate, 0u);
    EXPECT_EQ(model.Document().GetRate(), 88200u);
    EXPECT_EQ(model.Document().GetBits(), 24);
    EXPECT_NEAR(LeftPeak(), 0.5, 0.05);

    WaveEditorModel cancelled;
    options.chooseDecodeFormat = [](int*, int*) { return false; };
    messages.clear();
    EXPECT_EQ(OpenFileInEditor(cancelled, dsf.c_str(), options), 0);
    EXPECT_EQ(messages.size(), 1u) << "only the question: a cancel is silent";
}

} // namespace

// Input monitoring follows the active document's format: it stops while a DSF
// file is decoded and runs again, at the decoded document's format, after.
TEST_F(OpenSourcesTest, InputMonitoringPausesWhileADsdFileIsDecoded)
{
    const std::string dsf = WriteDsf();
    WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    CWaveOperationController controller;
    WaveEditorModel opened;
    const ActiveDocumentScope active(&opened.Document());
    MonitorStateReceiver monitor;
    ASSERT_TRUE(monitor.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    controller.RegisterMonitorWindow(monitor.m_hWnd, TRUE);
    ASSERT_NE(controller.GetInputOperation(), nullptr);

    MonitorDuringProgress displays(controller);
    ImportProgressDisplays* previous = SetImportProgressDisplays(&displays);
    Answer(IDYES);
    OpenOptions options;
    options.monitor = &controller;
    const int result = OpenFileInEditor(opened, dsf.c_str(), options);
    SetImportProgressDisplays(previous);
    EXPECT_EQ(result, 1);
    ASSERT_FALSE(displays.monitoring.empty()) << "the decode showed its progress";
    EXPECT_EQ(std::count(displays.monitoring.begin(), displays.monitoring.end(), true), 0)
        << "no monitoring during the decode";
    ASSERT_NE(controller.GetInputOperation(), nullptr) << "monitoring again after";

    controller.RegisterMonitorWindow(monitor.m_hWnd, FALSE);
    monitor.DestroyWindow();
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
}
