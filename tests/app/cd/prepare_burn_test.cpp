// Track preparation on real encoded sources, then a burn of the prepared
// tracks with CD-Text onto the emulated recorder and a rip back of the disc.
#include "EmulatedDrive.h"
#include "MessageTable.h"
#include "TempDir.h"

#include "cdburn/CdBurnSession.h"
#include "cdmodel/CdNames.h"
#include "cdmodel/CdSourceInfo.h"
#include "cdmodel/CdWaveFile.h"
#include "cdmodel/LevelMaximiser.h"
#include "cdprepare/CdCrossfadePreview.h"
#include "cdprepare/CdTrackJoint.h"
#include "cdprepare/CdTrackPreparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::int32_t> Samples(const std::string& path)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return {};
    std::vector<std::int32_t> samples(static_cast<std::size_t>(reader.Frames() * reader.Channels()));
    reader.Read(samples.data(), reader.Frames());
    return samples;
}

bool Format(const std::string& path, int rate, int channels, int bits)
{
    CdWaveReader reader;
    return reader.Open(path) && reader.Rate() == rate && reader.Channels() == channels && reader.Bits() == bits;
}

// A tone of the given frames at a rate and channel count, 16 bits.
void WriteTone(const std::string& path, int frames, int rate, int channels, double hz, double level)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, rate, channels, 16));
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<std::int32_t>(level * 32767 * std::sin(2 * M_PI * hz * i / rate + c)));
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

std::vector<std::uint8_t> WavData(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() < 44 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end());
}

std::vector<std::uint8_t> PcmBytes(const std::vector<std::int32_t>& samples)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

class PrepareBurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxcdr::LoadMessageTable(false);
        std::filesystem::create_directory(work);
        std::ofstream(ini) << "[CDRSettings]\nEjectTrayAfterBurn=0\n";
    }
    // An encoder's command line with the source and the output appended in its order.
    std::string Encode(const std::string& name, const std::string& command, bool outputFirst = false)
    {
        const std::string wav = dir.path() + "/" + name + ".src.wav";
        WriteTone(wav, 44100 * 2, 44100, 2, 330.0, 0.4);
        return EncodeFrom(wav, name, command, outputFirst);
    }
    std::string EncodeFrom(const std::string& wav, const std::string& name, const std::string& command,
                           bool outputFirst = false)
    {
        const std::string out = dir.path() + "/" + name;
        const std::string files = outputFirst ? "'" + out + "' '" + wav + "'" : "'" + wav + "' '" + out + "'";
        const std::string line = command + " " + files + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0 ? out : "";
    }
    int WorkFiles()
    {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(work))
            n += entry.is_regular_file() ? 1 : 0;
        return n;
    }

    TempDir dir;
    std::string work = dir.path() + "/work";
    std::string ini = dir.path() + "/settings.ini";
    CdTrackList list;
};

TEST_F(PrepareBurnTest, EncodedAndForeignFormatSourcesBecomeCdFilesOnce)
{
    const std::string mp3 = Encode("a.mp3", "lame --quiet -b 192");
    const std::string flac = Encode("b.flac", "flac --silent -f -o", true);
    const std::string ogg = Encode("c.ogg", "oggenc -Q -o", true);
    ASSERT_FALSE(mp3.empty());
    ASSERT_FALSE(flac.empty());
    ASSERT_FALSE(ogg.empty());
    const std::string wide = dir.path() + "/d.wav";
    WriteTone(wide, 48000, 48000, 1, 440.0, 0.5);
    for (const std::string& path : {mp3, flac, ogg, wide}) {
        CdSourceInfo info;
        const bool measured = GetCdSourceInfo(path, &info);
        ASSERT_EQ(list.InsertFile(list.Count(), path, measured ? info.lengthMs : 0, DetectCdSourceKind(path),
                                  measured && info.IsCdFormat()),
                  1);
    }
    EXPECT_EQ(list.NodeAt(0)->decodeState, 1);
    EXPECT_EQ(list.NodeAt(3)->decodeState, 0);
    EXPECT_EQ(list.NodeAt(3)->convertState, 1);

    CdTrackPreparation preparation(list, work);
    std::vector<int> steps;
    preparation.SetProgress([&steps](int step, int percent) {
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
        return 1;
    });
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    EXPECT_EQ(steps, (std::vector<int>{kStepDecoding, kStepConverting}));
    for (int i = 0; i < 4; ++i) {
        const CdTrackNode& node = *list.NodeAt(i);
        EXPECT_TRUE(Format(node.currentPath, 44100, 2, 16)) << i;
        EXPECT_NEAR(node.totalTimeMs, i == 3 ? 1000 : 2000, 60) << i;
    }
    EXPECT_EQ(list.NodeAt(3)->convertState, 2);
    EXPECT_EQ(list.NodeAt(3)->decodedPath.rfind(work, 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(wide)); // the user's file is never deleted
    const int files = WorkFiles();
    EXPECT_EQ(files, 4);
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    EXPECT_EQ(WorkFiles(), files); // nothing is prepared twice
}

TEST_F(PrepareBurnTest, TracksMaximisedWithTheirDecodingsAnalysisMatchTheMaximisersOwnPasses)
{
    // Loud enough to leave the threshold free, with the peak in the last frames.
    const auto rising = [](const std::string& path, int rate, int channels) {
        CdWaveWriter writer;
        ASSERT_TRUE(writer.Create(path, rate, channels, 16));
        const int frames = rate * 2;
        std::vector<std::int32_t> samples;
        for (int i = 0; i < frames; ++i) {
            const double level = i < frames / 10 ? 0.5 : i < frames - rate / 20 ? 0.9 : 1.0;
            for (int c = 0; c < channels; ++c)
                samples.push_back(static_cast<std::int32_t>(level * 32767 * std::sin(2 * M_PI * 330 * i / rate + c)));
        }
        ASSERT_TRUE(writer.Write(samples.data(), frames));
        ASSERT_TRUE(writer.Finish());
    };
    const std::string loud = dir.path() + "/loud.wav", narrow = dir.path() + "/c.wav";
    rising(loud, 44100, 2);
    rising(narrow, 22050, 1); // converted, not decoded
    const std::string mp3 = EncodeFrom(loud, "a.mp3", "lame --quiet -b 192");
    const std::string flac = EncodeFrom(loud, "b.flac", "flac --silent -f -o", true);
    ASSERT_FALSE(mp3.empty());
    ASSERT_FALSE(flac.empty());
    const std::string cd = loud; // used as it is
    for (const std::string& path : {mp3, flac, narrow, cd}) {
        CdSourceInfo info;
        ASSERT_TRUE(ProbeCdSource(path, &info)) << path;
        list.InsertFile(list.Count(), path, info.lengthMs, info.kind, info.IsCdFormat());
    }
    list.SetMaximise(1);
    CdTrackPreparation preparation(list, work);
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    for (int i = 0; i < list.Count(); ++i) {
        const CdTrackNode& node = *list.NodeAt(i);
        ASSERT_EQ(node.maximised, 1) << i;
        MaximiseJob own(dir.path());
        ASSERT_EQ(own.Run(node.decodedPath), 1) << i;
        const std::vector<std::int32_t> got = Samples(node.maximisedPath);
        EXPECT_FALSE(got.empty()) << i;
        EXPECT_TRUE(got == Samples(own.GetOutputPath())) << i;
        if (node.decodeState == 2) // the converted mono track comes out quieter
            EXPECT_GT(own.Analysis().thresholdDb, -5.5) << i;
    }
}

TEST_F(PrepareBurnTest, CancelStopsAtTheTrackBeingDecodedAndLeavesTheRestPending)
{
    const std::string mp3 = Encode("a.mp3", "lame --quiet -b 128");
    ASSERT_FALSE(mp3.empty());
    for (int i = 0; i < 3; ++i)
        list.InsertFile(i, mp3, 2000, CdSourceKind::Mp3, true);
    CdTrackPreparation preparation(list, work);
    preparation.SetProgress([](int, int percent) { return percent < 50 ? 1 : 0; });
    EXPECT_EQ(preparation.PrepareRange(0, 2), 0);
    EXPECT_EQ(list.NodeAt(0)->decodeState, 2);
    EXPECT_EQ(list.NodeAt(1)->decodeState, 1);
    EXPECT_EQ(list.NodeAt(2)->decodeState, 1);
    EXPECT_EQ(WorkFiles(), 1); // no partial file of the cancelled track
}

TEST_F(PrepareBurnTest, JointFadesOutCutsAtASectorAndMixesTheOverlap)
{
    const std::string a = dir.path() + "/a.wav", b = dir.path() + "/b.wav";
    WriteTone(a, 44100, 44100, 2, 200.0, 0.5);
    WriteTone(b, 44100, 44100, 2, 300.0, 0.5);
    int made = 0;
    const auto makePath = [&] { return work + "/joint" + std::to_string(made++) + ".wav"; };
    const CdJointResult joint =
        CrossfadeCdTrackPair(a, {1.0, 500, 100, 0}, 300, b, {1.0, 500, 0, 100}, 0, makePath, nullptr);
    ASSERT_TRUE(joint.ok);
    const std::int64_t cut = RoundToCdFrame(44100 - 13230);
    const std::vector<std::int32_t> first = Samples(joint.firstPart), second = Samples(joint.secondPart);
    const std::vector<std::int32_t> original = Samples(a), incoming = Samples(b);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(cut * 2));
    ASSERT_EQ(second.size(), incoming.size());
    EXPECT_EQ(first[1000], original[1000]); // before the fade-out
    // In the fade-out (which starts 22050 frames from the end) the level falls linearly.
    const std::int64_t f = 30000;
    const double factor = FadeFactor({1.0, 500, 100, 0}, false, f - 22050, 22050);
    EXPECT_EQ(first[f * 2], static_cast<std::int32_t>(std::trunc(original[f * 2] * factor / 100)));
    // The start of the second track carries the first one's faded tail.
    const std::int64_t j = 100;
    const std::int32_t tail =
        static_cast<std::int32_t>(std::trunc(original[(cut + j) * 2] *
                                             FadeFactor({1.0, 500, 100, 0}, false, cut + j - 22050, 22050) / 100));
    const std::int32_t faded =
        static_cast<std::int32_t>(std::trunc(incoming[j * 2] * FadeFactor({1.0, 500, 0, 100}, true, j, 22050) / 100));
    EXPECT_EQ(second[j * 2], tail + faded);
    EXPECT_EQ(second[30000 * 2], incoming[30000 * 2]); // after the fade-in

    const CdJointResult trimmed = CrossfadeCdTrackPair(a, {}, 0, b, {}, 500, makePath, nullptr);
    ASSERT_TRUE(trimmed.ok);
    EXPECT_TRUE(trimmed.firstPart.empty());
    EXPECT_EQ(Samples(trimmed.secondPart).size(), static_cast<std::size_t>((44100 - 22050) * 2));

    const std::string mono = dir.path() + "/m.wav";
    WriteTone(mono, 4410, 44100, 1, 200.0, 0.5);
    EXPECT_FALSE(CrossfadeCdTrackPair(mono, {}, 300, b, {}, 0, makePath, nullptr).ok);
}

TEST_F(PrepareBurnTest, TheCrossfadePreviewPlaysTheJointFromBeforeTheFadeOutToAfterTheFadeIn)
{
    const std::string a = dir.path() + "/a.wav", b = dir.path() + "/b.wav";
    WriteTone(a, 44100 * 5, 44100, 2, 200.0, 0.5);
    WriteTone(b, 44100 * 6, 22050, 2, 300.0, 0.5); // converted for the preview
    for (const std::string& path : {a, b}) {
        CdSourceInfo info;
        ASSERT_TRUE(GetCdSourceInfo(path, &info));
        list.InsertFile(list.Count(), path, info.lengthMs, info.kind, info.IsCdFormat());
    }
    const CdFadeCurve fadeOut{2.0, 1000, 100, 0}, fadeIn{0.5, 1500, 0, 100};
    std::string preview;
    ASSERT_EQ(RenderTrackCrossfadePreview(list, work, 1, fadeOut, 500, fadeIn, &preview, nullptr), 1);
    const std::vector<std::int32_t> heard = Samples(preview);

    // The same joint made directly from the prepared tracks.
    int made = 0;
    const auto makePath = [&] { return dir.path() + "/direct" + std::to_string(made++) + ".wav"; };
    const CdJointResult joint =
        CrossfadeCdTrackPair(list.NodeAt(0)->currentPath, fadeOut, 500, list.NodeAt(1)->currentPath, fadeIn, 0,
                             makePath, nullptr);
    ASSERT_TRUE(joint.ok);
    const std::vector<std::int32_t> first = Samples(joint.firstPart), second = Samples(joint.secondPart);
    const std::size_t margin = 88200, fadeOutBeforeCut = 44100 - 22050, fadeInAndMargin = 66150 + margin;
    const std::size_t headFrames = fadeOutBeforeCut + margin;
    ASSERT_EQ(heard.size(), (headFrames + fadeInAndMargin) * 2);
    const std::size_t cut = first.size() / 2;
    for (std::size_t i = 0; i < headFrames * 2; i += 97)
        ASSERT_EQ(heard[i], first[(cut - headFrames) * 2 + i]) << i;
    for (std::size_t i = 0; i < fadeInAndMargin * 2; i += 89)
        ASSERT_EQ(heard[headFrames * 2 + i], second[i]) << i;

    // Only the preview and the converted track stay in the work folder.
    EXPECT_EQ(WorkFiles(), 2);
    std::string none;
    EXPECT_EQ(RenderTrackCrossfadePreview(list, work, 0, fadeOut, 500, fadeIn, &none, nullptr), 0);
    EXPECT_EQ(RenderTrackCrossfadePreview(list, work, 2, fadeOut, 500, fadeIn, &none, nullptr), 0);
    EXPECT_EQ(RenderTrackCrossfadePreview(list, work, 1, fadeOut, 0, fadeIn, &none, nullptr), 0);
    EXPECT_TRUE(none.empty());
    const auto cancel = [](int, int) { return 0; };
    EXPECT_EQ(RenderTrackCrossfadePreview(list, work, 1, fadeOut, 400, fadeIn, &none, cancel), 0);
    EXPECT_EQ(WorkFiles(), 2) << "a cancelled preview leaves nothing behind";
}

TEST(FadeFactorTest, CurvesAndLevels)
{
    EXPECT_DOUBLE_EQ(FadeFactor({1.0, 0, 0, 100}, true, 0, 100), 0.0);
    EXPECT_DOUBLE_EQ(FadeFactor({1.0, 0, 0, 100}, true, 50, 100), 50.0);
    EXPECT_DOUBLE_EQ(FadeFactor({2.0, 0, 0, 100}, true, 25, 100), 50.0);
    EXPECT_DOUBLE_EQ(FadeFactor({1.0, 0, 100, 0}, false, 0, 100), 100.0);
    EXPECT_NEAR(FadeFactor({1.0, 0, 100, 0}, false, 99, 100), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(FadeFactor({1.0, 0, 20, 60}, true, 50, 100), 40.0);
    EXPECT_EQ(MsToCdFrames(1500), 66150);
}

TEST_F(PrepareBurnTest, ThreePreparedTracksBurnWithCdTextAndRipBackSampleForSample)
{
    const std::string yoake = "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91";
    const std::string sources[3] = {dir.path() + "/one.wav", dir.path() + "/two.wav", dir.path() + "/three.wav"};
    WriteTone(sources[0], 44100 * 2 + 100, 44100, 2, 220.0, 0.3);
    WriteTone(sources[1], 44100 * 2, 22050, 2, 330.0, 0.6); // converted on the way
    WriteTone(sources[2], 44100 + 7, 44100, 2, 440.0, 0.9);
    for (const std::string& path : sources) {
        CdSourceInfo info;
        ASSERT_TRUE(GetCdSourceInfo(path, &info));
        list.InsertFile(list.Count(), path, info.lengthMs, info.kind, info.IsCdFormat());
    }
    list.SetAlbumTitle("Morning Set");
    list.SetAlbumArtist("Ann & Bob");
    list.SetTitle(0, "Opening");
    list.SetTitle(1, yoake);
    list.SetTitle(2, "Close");
    list.SetArtist(2, "Bob");
    list.SetPreGap(1, 1000);
    CdFadeSettings fades;
    fades.crossTimeMs = 400;
    fades.fadeOutTimeMs = 400;
    fades.fadeInTimeMs = 400;
    ASSERT_EQ(list.SetFades(2, fades), 1);
    list.SetMaximise(1);
    CdTrackPreparation preparation(list, work);
    ASSERT_EQ(preparation.PrepareForBurn(0), 1);
    std::vector<std::vector<std::int32_t>> prepared;
    for (int i = 0; i < 3; ++i) {
        std::string path;
        int gap = 0, total = 0;
        list.GetBurnInfo(i, &path, &gap, &total);
        ASSERT_TRUE(Format(path, 44100, 2, 16)) << i;
        prepared.push_back(Samples(path));
        for (std::int32_t s : prepared.back())
            ASSERT_LE(std::abs(s), 32768 * 98 / 100 + 1); // the maximiser's ceiling
    }
    EXPECT_EQ(list.NodeAt(1)->crossFadeState, 0);
    EXPECT_EQ(list.NodeAt(2)->crossFadeState, 2);
    EXPECT_EQ(prepared[1].size() % 1176, 0u); // cut at a sector for the overlap

    cdtest::EmulatedDrives drives;
    std::vector<std::uint8_t> packs;
    {
        CVxCDR writer(ini.c_str());
        ASSERT_EQ(writer.Initialize(), 1);
        ASSERT_EQ(FillBurnTrackList(list, writer), 3);
        EXPECT_EQ(writer.TrackList().GetItemPreGap(1), 1000);
        EXPECT_EQ(writer.TrackList().GetItemPreGap(2), 0);
        HandOverCdText(list, writer, packs);
        ASSERT_FALSE(packs.empty());
        ASSERT_EQ(writer.IsDiscReady(), 1);
        ASSERT_EQ(writer.StartBurn(nullptr), 1) << writer.GetLastErrorLog();
    }
    ASSERT_TRUE(drives.Drive().Finalised());

    CVxCDR reader(ini.c_str());
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadAudioDiscTable(1), 1);
    ASSERT_EQ(reader.TrackList().GetItemCount(), 3);
    const DiscText text = ReadDiscText(reader, 3);
    EXPECT_EQ(text.albumTitle, "Morning Set");
    EXPECT_EQ(text.albumArtist, "Ann & Bob");
    EXPECT_EQ(text.titles, (std::vector<std::string>{"Opening", yoake, "Close"}));
    EXPECT_EQ(text.artists[2], "Bob");
    const RipResult rip = RipDisc(reader, text, RipRequest{dir.path() + "/rip", true, true, {0, 1, 2}}, nullptr, nullptr);
    ASSERT_EQ(rip.ok, 1) << reader.GetLastErrorLog();
    const std::string out = dir.path() + "/rip/Ann & Bob/Morning Set";
    EXPECT_EQ(rip.folder, out);
    EXPECT_EQ(rip.files.size(), 3u);
    const std::string names[3] = {"01 Opening.wav", "02 " + yoake + ".wav", "03 Close.wav"};
    // Each ripped track runs to the next one's start: its own sectors, then the next pre-gap.
    const int nextGapFrames[3] = {75, 0, 0};
    for (int t = 0; t < 3; ++t) {
        const std::vector<std::uint8_t> ripped = WavData(out + "/" + names[t]);
        std::vector<std::uint8_t> expected = PcmBytes(prepared[static_cast<std::size_t>(t)]);
        expected.resize((expected.size() + 2351) / 2352 * 2352 + nextGapFrames[t] * 2352, 0);
        EXPECT_EQ(ripped.size(), expected.size()) << t;
        EXPECT_TRUE(ripped == expected) << names[t];
    }

    // A rip cancelled in the second track keeps the first and leaves no part of the second.
    int calls = 0;
    const auto stopInSecond = [](int, VxCDR_CBFuncParam* record) {
        int& seen = *static_cast<int*>(record->userData);
        if (record->trackOrdinal == 2 && ++seen > 3) {
            record->cancelled = 1;
            return 0;
        }
        return 1;
    };
    ASSERT_EQ(reader.ReadAudioDiscTable(1), 1);
    const RipResult cancelled =
        RipDisc(reader, text, RipRequest{dir.path() + "/again", true, false, {0, 1, 2}}, stopInSecond, &calls);
    EXPECT_EQ(cancelled.cancelled, 1);
    const std::string again = dir.path() + "/again/Ann & Bob/Morning Set";
    EXPECT_EQ(cancelled.files, (std::vector<std::string>{again + "/Opening.wav"}));
    EXPECT_TRUE(std::filesystem::exists(again + "/Opening.wav"));
    EXPECT_FALSE(std::filesystem::exists(again + "/" + yoake + ".wav"));
    EXPECT_FALSE(std::filesystem::exists(again + "/Close.wav"));

    // An unreadable sector in the second track fails the rip and says where;
    // the other tracks are ripped and the second's name stays free.
    drives.Drive().MakeUnreadable(drives.Drive().Tracks()[1].start + 5);
    ASSERT_EQ(reader.ReadAudioDiscTable(1), 1);
    const RipResult failed = RipDisc(reader, text, RipRequest{dir.path() + "/bad", true, false, {0, 1, 2}}, nullptr,
                                     nullptr);
    const std::string bad = dir.path() + "/bad/Ann & Bob/Morning Set";
    EXPECT_EQ(failed.ok, 0);
    EXPECT_EQ(failed.cancelled, 0);
    EXPECT_EQ(failed.files, (std::vector<std::string>{bad + "/Opening.wav", bad + "/Close.wav"}));
    EXPECT_FALSE(std::filesystem::exists(bad + "/" + yoake + ".wav"));
    EXPECT_TRUE(std::filesystem::exists(bad + "/" + yoake + " (incomplete).wav"));
    EXPECT_NE(failed.failure.find("Track 2 could not be read at 00:00.05 into the track"), std::string::npos)
        << failed.failure;
}

TEST(RipNamesTest, DiscTextsNeverNameFoldersThatClimbOrVanish)
{
    EXPECT_EQ(RipFolder("/music", "..", "."), "/music/\xEF\xBC\x8E\xEF\xBC\x8E/\xEF\xBC\x8E");
    EXPECT_EQ(RipFolder("/music/", "", "A/B"), "/music/A\xEF\xBC\x8F" "B");
    EXPECT_EQ(RipFolder("/music", "", ""), "/music");
    EXPECT_EQ(RipTrackName(8, "Intro...", true), "09 Intro\xEF\xBC\x8E\xEF\xBC\x8E\xEF\xBC\x8E");
    EXPECT_EQ(RipTrackName(0, "a:b", false), "a\xEF\xBC\x9A" "b");
}

} // namespace
