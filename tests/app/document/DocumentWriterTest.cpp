#include "document/DocumentWriter.h"
#include "document/DocumentChunks.h"
#include "document/WaveDocument.h"

#include "SegmentFixtures.h"
#include "TempDir.h"
#include "WaveFixtures.h"
#include "win32/files.h"
#include "VxWaveCore/MultiFormatWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The document's frames as the plain sample conversion gives them.
std::vector<int> Expected(const std::vector<Piece>& pieces, int documentBits)
{
    std::vector<int> out;
    for (const Piece& p : pieces)
        for (std::int64_t f = p.start; f < p.end; ++f) {
            if (!p.source) {
                out.push_back(0);
                continue;
            }
            const int v = p.source->At(f, p.channelIndex ? 1 : 0);
            const int shift = documentBits - p.source->bits;
            out.push_back(shift >= 0 ? v * (1 << shift) : static_cast<int>(std::trunc(v / std::ldexp(1.0, -shift))));
        }
    return out;
}

// The first item of the file's LIST INFO chunk: id, size field, data.
std::string FirstInfoItem(const std::string& path, std::size_t sizeBytes)
{
    const auto bytes = ReadAllBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t info = text.find("INFO");
    return info == std::string::npos ? std::string() : text.substr(info + 4, 4 + sizeBytes + 14);
}

class RecordingHost : public DocumentWriterHost {
public:
    bool CheckWorkSpaceForWrite(std::int64_t bytes) override
    {
        checkedBytes = bytes;
        return roomy;
    }
    void PumpProgressDialog() override
    {
        pumpTimes.push_back(std::chrono::steady_clock::now());
        std::this_thread::sleep_for(pumpDuration);
        if (++pumps == cancelAtPump && cancel)
            cancel->store(1);
    }
    void ShowProgressDialog(unsigned messageId) override { shownMessage = static_cast<int>(messageId); }
    void DestroyProgressDialog() override { ++destroyed; }
    bool roomy = true;
    std::int64_t checkedBytes = -1;
    int pumps = 0, cancelAtPump = -1, shownMessage = -1, destroyed = 0;
    std::atomic<int>* cancel = nullptr;
    std::chrono::milliseconds pumpDuration{0};
    std::vector<std::chrono::steady_clock::time_point> pumpTimes;
};

class DocumentWriter : public ::testing::Test {
protected:
    DocumentWriteSource Source(const WaveDocument& document)
    {
        DocumentWriteSource source;
        source.document = &document;
        source.host = &host;
        source.cancel = &cancel;
        return source;
    }
    std::vector<int> Channel(const WaveContents& file, int channel)
    {
        std::vector<int> out;
        for (std::size_t i = static_cast<std::size_t>(channel); i < file.samples.size(); i += file.format.nChannels)
            out.push_back(file.samples[i]);
        return out;
    }

    TempDir dir;
    RecordingHost host;
    std::atomic<int> cancel{0};
};

TEST_F(DocumentWriter, FlattensManySegmentsOfSeveralSourcesWithTheirChunks)
{
    const SourceFile a = MakeSource(dir, "a.wav", 2, 16, 3000, [](int n, int c) { return c ? -n * 7 : n * 11 - 9000; });
    const SourceFile b = MakeSource(dir, "b.wav", 1, 8, 500, [](int n, int) { return n % 256 - 128; });
    const SourceFile c =
        MakeSource(dir, "c.wav", 2, 24, 2000, [](int n, int ch) { return (ch ? -1 : 1) * (n * 4099 - 4000000); });
    const std::vector<Piece> left = {
        {&a, 100, 1300, 0}, {&b, 0, 500, 0}, {&c, 10, 1990, 1}, {nullptr, 0, 300, 0}, {&a, 0, 2000, 1}};
    const std::vector<Piece> right = {{&c, 0, 1000, 0},      {&a, 2999, 3000, 1}, {&b, 20, 400, 0},
                                      {nullptr, 0, 1000, 0}, {&a, 500, 3000, 0},  {&c, 0, 1099, 1}};
    WaveDocument document("doc.wav", 5980, 44100, 16, 2);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList(left, 16));
    document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(right, 16));

    DocumentWriteSource source = Source(document);
    source.tags.artist = "Someone";
    source.tags.comment = "take 2";
    source.view = {256.0, 1000, 44100, 0x33, 12000, 77};
    MarkInfoAry markers;
    markers.Add(100, "one", MARK_DIVISION, 0, "", "", nullptr);
    markers.Add(3000000000LL, "far", MARK_GENERIC, 0, "", "", nullptr);
    source.markers = &markers;
    ACID_WaveInfo acid;
    acid.SetType(2);
    source.acid = &acid;

    const std::string path = dir.file("QR_0001.tmp.wav");
    const std::int64_t from = 37, to = 5980 - 11;
    ASSERT_EQ(FlattenDocumentToFile(source, path.c_str(), from, to, 100.0, 0.0, 0, 1, -1, -1, 0, 0), 1);
    EXPECT_EQ(host.checkedBytes, 4 * (to - from) + 4 * 5980);

    const auto header = ReadBytesAt(path, 0, 4);
    EXPECT_EQ(std::string(header.begin(), header.end()), "QRIF");
    const WaveContents written = ReadWaveFile(path);
    ASSERT_EQ(written.frames, to - from);
    EXPECT_EQ(written.format.nChannels, 2);
    EXPECT_EQ(written.format.wBitsPerSample, 16);
    auto slice = [&](std::vector<int> all) { return std::vector<int>(all.begin() + from, all.begin() + to); };
    EXPECT_EQ(Channel(written, 0), slice(Expected(left, 16)));
    EXPECT_EQ(Channel(written, 1), slice(Expected(right, 16)));

    CWaveInfoText tags;
    ASSERT_TRUE(ReadInfoListChunk(path.c_str(), &tags));
    EXPECT_EQ(tags.artist, "Someone");
    EXPECT_EQ(tags.comment, "take 2");
    // The own 64-bit layout gives every chunk an 8-byte size.
    EXPECT_EQ(FirstInfoItem(path, 8), std::string("ISFT\x0E\0\0\0\0\0\0\0Quor len! Ace\0", 26));

    CQVTWaveEditorMarker marker;
    ASSERT_TRUE(ReadMarkerChunk(path.c_str(), &marker));
    EXPECT_DOUBLE_EQ(marker.version, 2.02);
    ASSERT_EQ(marker.markers.GetCount(), 2);
    EXPECT_EQ(marker.markers.At(1)->position, 3000000000LL);
    CQVTWaveEditorProperty view;
    ASSERT_TRUE(ReadPropertyChunk(path.c_str(), &view));
    EXPECT_EQ(view.framesPerPixel, 256.0);
    EXPECT_EQ(view.startSample, 1000);
    EXPECT_EQ(view.cursorSample, 44100);
    EXPECT_EQ(view.tempo, 12000);
    EXPECT_EQ(view.beatStartSample, 77);
    ACID_WaveInfo acidBack;
    acidBack.sampleRate = 44100;
    ASSERT_EQ(ReadAcidChunk(path.c_str(), &acidBack), 1);
    EXPECT_EQ(acidBack.Type(), 2);
}

TEST_F(DocumentWriter, RiffOutputCarriesTheOlderMarkerVersion)
{
    const SourceFile a = MakeSource(dir, "a.wav", 1, 16, 100, [](int n, int) { return n; });
    WaveDocument document("doc.wav", 100, 44100, 16, 1);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&a, 0, 100, 0}}, 16));
    const std::string path = dir.file("out.wav");
    ASSERT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, 100, 100.0, 0.0, 0, 0, -1, -1, 0, 0), 1);
    const auto header = ReadBytesAt(path, 0, 4);
    EXPECT_EQ(std::string(header.begin(), header.end()), "RIFF");
    EXPECT_EQ(ReadWaveFile(path).samples, a.samples);
    EXPECT_EQ(FirstInfoItem(path, 4), std::string("ISFT\x0E\0\0\0Quor len! Ace\0", 22));
    CQVTWaveEditorMarker marker;
    ASSERT_TRUE(ReadMarkerChunk(path.c_str(), &marker));
    EXPECT_DOUBLE_EQ(marker.version, 1.01);
}

TEST_F(DocumentWriter, ConvertsDepthChannelAndGainPerSample)
{
    const SourceFile stereo16 =
        MakeSource(dir, "s16.wav", 2, 16, 1000, [](int n, int c) { return c ? 20000 - n : -n; });
    const SourceFile mono8 = MakeSource(dir, "m8.wav", 1, 8, 256, [](int n, int) { return n - 128; });
    const SourceFile mono16 = MakeSource(dir, "m16.wav", 1, 16, 1000, [](int n, int) { return 3 * n; });
    const SourceFile stereo24 =
        MakeSource(dir, "s24.wav", 2, 24, 1000, [](int n, int c) { return c ? 1000 * n : -1000 * n; });
    struct Case {
        const char* what;
        WORD bits, channels;
        std::vector<Piece> left, right;
        double gain, curve;
        int fadeOut;
        std::vector<int> firstSamples; // interleaved, as read back
    };
    const std::vector<Case> cases = {
        {"mono document of a stereo source's right channel",
         16,
         1,
         {{&stereo16, 0, 1000, 1}},
         {},
         100,
         0,
         0,
         {20000, 19999, 19998}},
        {"8-bit stereo document, right list silence",
         8,
         2,
         {{&mono8, 0, 256, 0}},
         {{nullptr, 0, 256, 0}},
         100,
         0,
         0,
         {-128, 0, -127, 0}},
        {"8-bit silence written as a run at the zero level",
         8,
         2,
         {{nullptr, 0, 3000, 0}},
         {{nullptr, 0, 3000, 0}},
         50,
         0,
         0,
         {0, 0, 0, 0}},
        // Without a gain, sources in the document's depth go out as stored.
        {"stereo document with its channels exchanged",
         16,
         2,
         {{&stereo16, 0, 1000, 1}},
         {{&stereo16, 0, 1000, 0}},
         100,
         0,
         0,
         {20000, 0, 19999, -1}},
        {"stereo document of a stereo source's own channels",
         16,
         2,
         {{&stereo16, 0, 1000, 0}},
         {{&stereo16, 0, 1000, 1}},
         100,
         0,
         0,
         {0, 20000, -1, 19999}},
        {"stereo document of one source's channels at different places",
         16,
         2,
         {{&stereo16, 0, 990, 0}},
         {{&stereo16, 10, 1000, 1}},
         100,
         0,
         0,
         {0, 19990, -1, 19989}},
        {"stereo document of a mono source", 16, 2, {{&mono16, 0, 1000, 0}}, {{&mono16, 0, 1000, 0}}, 100, 0, 0,
         {0, 0, 3, 3}},
        {"24-bit stereo", 24, 2, {{&stereo24, 0, 1000, 0}}, {{&stereo24, 0, 1000, 1}}, 100, 0, 0,
         {0, 0, -1000, 1000}},
        {"8-bit source in a 16-bit document", 16, 1, {{&mono8, 0, 256, 0}}, {}, 100, 0, 0, {-32768, -32512}},
        {"gain of 200 percent clamps", 16, 1, {{&stereo16, 0, 1000, 1}}, {}, 200, 0, 0, {32767, 32767}},
        {"gain rounds half away from zero", 16, 1, {{&stereo16, 0, 1000, 0}}, {}, 50, 0, 0, {0, -1, -1, -2}},
        {"fade in from 0 percent", 16, 1, {{&stereo16, 0, 1000, 1}}, {}, 100, 1, 0, {0, 20, 40}},
        {"fade out from 100 percent", 16, 1, {{&stereo16, 0, 1000, 1}}, {}, 100, 1, 1, {20000, 19979, 19958}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int64_t frames = 0;
        for (const Piece& p : c.left)
            frames += p.end - p.start;
        WaveDocument document("doc.wav", frames, 44100, c.bits, c.channels);
        document.ReplaceList(DOC_CHANNEL_LEFT, BuildList(c.left, c.bits));
        if (!c.right.empty())
            document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(c.right, c.bits));
        const std::string path = dir.file("case.wav");
        ASSERT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, frames, c.gain, c.curve, c.fadeOut, 1, -1,
                                        -1, 0, 0),
                  1);
        const WaveContents back = ReadWaveFile(path);
        ASSERT_EQ(back.frames, frames);
        ASSERT_GE(back.samples.size(), c.firstSamples.size());
        EXPECT_EQ(std::vector<int>(back.samples.begin(), back.samples.begin() + c.firstSamples.size()), c.firstSamples);
        if (c.curve != 0 && c.fadeOut == 0) { // the last frame of the fade in: 99.9 percent
            EXPECT_EQ(back.samples.back(), static_cast<int>(std::round((20000 - 999) * 0.999)));
        }
    }
}

// Saves far longer than one read or write, in every layout of stored frames,
// with segment ends, a single frame and silence where runs would not end.
TEST_F(DocumentWriter, LongStoredSavesKeepEveryFrameInEveryLayout)
{
    const int frames = 330001;
    const SourceFile stereo16 = MakeSource(dir, "s16.wav", 2, 16, frames, [](int n, int c) {
        return c ? 32767 - n % 65536 : (n * 7) % 65536 - 32768;
    });
    const SourceFile other16 = MakeSource(dir, "o16.wav", 2, 16, frames, [](int n, int c) { return c ? -n % 30000 : n % 30001; });
    const SourceFile mono16 = MakeSource(dir, "m16.wav", 1, 16, frames, [](int n, int) { return (n * 3) % 65536 - 32768; });
    const SourceFile stereo24 = MakeSource(dir, "s24.wav", 2, 24, frames, [](int n, int c) {
        return (c ? -1 : 1) * ((n * 4099) % 8388607 - 4000000);
    });
    struct Case {
        const char* what;
        WORD bits, channels;
        std::vector<Piece> left, right;
    };
    const std::vector<Case> cases = {
        {"stereo source's own channels, cut in the middle",
         16,
         2,
         {{&stereo16, 0, 150001, 0}, {&stereo16, 150002, frames, 0}},
         {{&stereo16, 0, 150001, 1}, {&stereo16, 150002, frames, 1}}},
        {"own channels after a frame and silence",
         16,
         2,
         {{&stereo16, 5, 6, 0}, {nullptr, 0, 777, 0}, {&stereo16, 1000, frames, 0}},
         {{&stereo16, 5, 6, 1}, {nullptr, 0, 777, 0}, {&stereo16, 1000, frames, 1}}},
        {"channels exchanged", 16, 2, {{&stereo16, 3, frames, 1}}, {{&stereo16, 3, frames, 0}}},
        {"one source's channels at different places",
         16,
         2,
         {{&stereo16, 0, frames - 9, 0}},
         {{&stereo16, 9, frames, 1}}},
        {"two sources, their cuts apart",
         16,
         2,
         {{&stereo16, 0, 200000, 0}, {&other16, 0, 130000, 1}},
         {{&other16, 1, 70001, 0}, {&stereo16, 3, 260003, 1}}},
        {"one read for both channels, then the right one reads on alone",
         16,
         2,
         {{&stereo16, 0, 200000, 0}, {&other16, 0, 130001, 0}},
         {{&stereo16, 0, frames, 1}}},
        {"mono source in both channels", 16, 2, {{&mono16, 11, frames, 0}}, {{&mono16, 11, frames, 0}}},
        {"mono document of a mono source", 16, 1, {{&mono16, 0, frames, 0}}, {}},
        {"mono document of a stereo source's right channel", 16, 1, {{&stereo16, 1, frames, 1}}, {}},
        {"24-bit own channels", 24, 2, {{&stereo24, 2, frames, 0}}, {{&stereo24, 2, frames, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t length = PiecesLength(c.left);
        WaveDocument document("doc.wav", length, 44100, c.bits, c.channels);
        document.ReplaceList(DOC_CHANNEL_LEFT, BuildList(c.left, c.bits));
        if (!c.right.empty())
            document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(c.right, c.bits));
        const std::string path = dir.file("long.wav");
        ASSERT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, length, 100.0, 0.0, 0, 0, -1, -1, 0, 0), 1);
        const WaveContents back = ReadWaveFile(path);
        ASSERT_EQ(back.frames, length);
        EXPECT_EQ(Channel(back, 0), Expected(c.left, c.bits));
        if (c.channels == 2)
            EXPECT_EQ(Channel(back, 1), Expected(c.right, c.bits));
    }
}

// The save dialog offers AU and MP3 whatever the depth: a 24-bit document
// goes into a 24-bit AU as it is and into an MP3 through 16-bit samples.
TEST_F(DocumentWriter, A24BitDocumentSavesAsAuAndMp3)
{
    const int frames = 44100;
    const SourceFile wide = MakeSource(dir, "s24.wav", 2, 24, frames, [](int n, int c) {
        return static_cast<int>(4000000 * std::sin(n * (c ? 0.05 : 0.07))) + (n % 7);
    });
    WaveDocument document("doc.wav", frames, 44100, 24, 2);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&wide, 0, frames, 0}}, 24));
    document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList({{&wide, 0, frames, 1}}, 24));

    DocumentWriteSource au = Source(document);
    au.outputKind = QVTAMFIO_AU;
    const std::string auPath = dir.file("doc.au");
    ASSERT_EQ(FlattenDocumentToFile(au, auPath.c_str(), 0, frames, 100.0, 0, 0, 0, -1, -1, 0, 0), 1);
    const std::string raw = dir.file("au.raw");
    ASSERT_EQ(std::system(("sox '" + auPath + "' -t raw -e signed-integer -b 32 -L '" + raw + "' 2>/dev/null").c_str()), 0)
        << "sox reads the 24-bit AU";
    const auto bytes = ReadAllBytes(raw);
    ASSERT_EQ(bytes.size(), wide.samples.size() * 4);
    for (std::size_t i = 0; i < wide.samples.size(); ++i) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + 4 * i, 4);
        ASSERT_EQ(v >> 8, wide.samples[i]) << "sample " << i;
    }

    DocumentWriteSource mp3 = Source(document);
    mp3.outputKind = QVTAMFIO_MP3;
    const std::string mp3Path = dir.file("doc.mp3");
    ASSERT_EQ(FlattenDocumentToFile(mp3, mp3Path.c_str(), 0, frames, 100.0, 0, 0, 0, -1, -1, 0, 0), 1);
    const std::string decoded = dir.file("mp3.raw");
    ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -i '" + mp3Path + "' -f s16le -ac 2 '" + decoded + "'").c_str()),
              0);
    const auto pcm = ReadAllBytes(decoded);
    // The encoder's delay and padding add at most a few frames of 1152.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / 4, frames, 2304.0);
    double peak = 0;
    for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
        peak = std::max(peak, std::fabs(static_cast<double>(static_cast<std::int16_t>(pcm[i] | pcm[i + 1] << 8))));
    EXPECT_NEAR(peak, 4000000.0 / 256, 2000.0) << "the tone at its level, not noise";
}

TEST_F(DocumentWriter, FadeLevelsRunBetweenTheGivenPercentages)
{
    const SourceFile flat = MakeSource(dir, "flat.wav", 1, 16, 100, [](int, int) { return 10000; });
    WaveDocument document("doc.wav", 100, 44100, 16, 1);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&flat, 0, 100, 0}}, 16));
    const std::string path = dir.file("fade.wav");
    ASSERT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, 100, 100.0, 1.0, 0, 1, 20, 60, 0, 0), 1);
    const WaveContents back = ReadWaveFile(path);
    EXPECT_EQ(back.samples[0], 2000);  // 20 percent
    EXPECT_EQ(back.samples[50], 4000); // 20 + 40 x 0.5
}

TEST_F(DocumentWriter, CancelDeletesThePartialFile)
{
    // Long enough for several of the runs stored frames go out in.
    const int frames = 400000;
    const SourceFile a = MakeSource(dir, "a.wav", 1, 16, frames, [](int n, int) { return n % 30000; });
    WaveDocument document("doc.wav", frames, 44100, 16, 1);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&a, 0, frames, 0}}, 16));
    host.cancel = &cancel;
    host.cancelAtPump = 3;
    // A dialog that takes its time: the writer serves it by the clock, at
    // most every 40 ms, and still stops at the next frame after Cancel.
    host.pumpDuration = std::chrono::milliseconds(45);
    cancel.store(1); // a flag left set from before is cleared by the write
    const std::string path = dir.file("cancelled.wav");
    EXPECT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, frames, 100.0, 0.0, 0, 1, -1, -1, 1, 1), -1);
    EXPECT_EQ(host.pumps, 3);
    for (std::size_t n = 1; n < host.pumpTimes.size(); ++n)
        EXPECT_GE(host.pumpTimes[n] - host.pumpTimes[n - 1], std::chrono::milliseconds(40)) << n;
    EXPECT_EQ(host.shownMessage, static_cast<int>(kProcessingMessageId));
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DocumentWriter, FailsWithoutAFileWhenASourceCannotBeRead)
{
    const SourceFile a = MakeSource(dir, "a.wav", 1, 16, 100, [](int n, int) { return n + 1; });
    SourceFile missing = a;
    missing.path = dir.file("gone.wav");
    SourceFile shorter = a;
    shorter.samples.resize(400); // the segment claims more than the file holds
    const SourceFile stereo = MakeSource(dir, "s.wav", 2, 16, 100, [](int n, int c) { return c ? n : -n; });
    SourceFile shorterStereo = stereo;
    shorterStereo.samples.resize(2 * 300000); // both channels read at once, past the file's end
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        WORD channels = 1; // 2: the right list is the left one's other channel
    };
    const std::vector<Case> cases = {
        {"missing first source", {{&missing, 0, 100, 0}}},
        {"missing later source", {{&a, 0, 100, 0}, {&missing, 0, 100, 0}}},
        {"source shorter than its segment", {{&a, 0, 50, 0}, {&shorter, 0, 400, 0}}},
        {"stereo source shorter than its segment", {{&stereo, 0, 50, 0}, {&shorterStereo, 0, 300000, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int64_t frames = 0;
        for (const Piece& p : c.pieces)
            frames += p.end - p.start;
        WaveDocument document("doc.wav", frames, 44100, 16, c.channels);
        document.ReplaceList(DOC_CHANNEL_LEFT, BuildList(c.pieces, 16));
        if (c.channels == 2) {
            std::vector<Piece> right = c.pieces;
            for (Piece& p : right)
                p.channelIndex = 1;
            document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(right, 16));
        }
        const std::string path = dir.file("out.wav");
        EXPECT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, frames, 100.0, 0.0, 0, 1, -1, -1, 0, 0), 0);
        EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(DocumentWriter, FailsBeforeAnyFileWhenTheWorkDriveIsFull)
{
    const SourceFile a = MakeSource(dir, "a.wav", 2, 24, 100, [](int n, int) { return n; });
    WaveDocument document("doc.wav", 100, 44100, 24, 2);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&a, 0, 100, 0}}, 24));
    document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList({{&a, 0, 100, 1}}, 24));
    host.roomy = false;
    const std::string path = dir.file("out.wav");
    EXPECT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 10, 30, 100.0, 0.0, 0, 1, -1, -1, 0, 0), 0);
    EXPECT_EQ(host.checkedBytes, 6 * 20 + 6 * 100);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    host.roomy = true;
    const std::string unwritable = dir.file("no/such/folder/out.wav");
    EXPECT_EQ(FlattenDocumentToFile(Source(document), unwritable.c_str(), 10, 30, 100.0, 0.0, 0, 1, -1, -1, 0, 0), 0);
}

} // namespace

namespace {

// Past 2^31 - 1 bytes of data the own 64-bit layout must carry the sizes:
// a long silent document ending in real samples reads back whole.
TEST_F(DocumentWriter, OwnLayoutHoldsMoreThan2GiBOfData)
{
    const SourceFile tail =
        MakeSource(dir, "tail.wav", 2, 32, 1000, [](int n, int c) { return (c ? -1 : 1) * (n * 2000003 + 17); });
    const std::int64_t silence = (std::int64_t{1} << 31) / 8 + 5; // 8 bytes a frame
    const std::vector<Piece> left = {{nullptr, 0, silence, 0}, {&tail, 0, 1000, 0}};
    const std::vector<Piece> right = {{nullptr, 0, silence, 0}, {&tail, 0, 1000, 1}};
    WaveDocument document("doc.wav", silence + 1000, 44100, 32, 2);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList(left, 32));
    document.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(right, 32));
    host.roomy = true;
    const std::string path = dir.file("big.wav");
    ASSERT_EQ(FlattenDocumentToFile(Source(document), path.c_str(), 0, silence + 1000, 100.0, 0.0, 0, 1, -1, -1, 0, 0),
              1);

    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    DWORD code = 0;
    const HFILE_D file =
        wvOpenFileAndSeek_D(path.c_str(), silence - 1, &format, &frames, nullptr, 0, nullptr, nullptr, &code, nullptr);
    ASSERT_NE(file, 0u);
    EXPECT_EQ(frames, silence + 1000);
    std::vector<unsigned char> bytes(8 * 1001);
    EXPECT_EQ(_wvRead_D(file, code, nullptr, bytes.data(), nullptr, static_cast<std::int64_t>(bytes.size())),
              static_cast<std::int64_t>(bytes.size()));
    mmioClose_D(file, 0);
    std::vector<int> expected = {0, 0};
    expected.insert(expected.end(), tail.samples.begin(), tail.samples.end());
    std::vector<int> read;
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        read.push_back(static_cast<std::int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                                 (static_cast<std::uint32_t>(bytes[i + 3]) << 24)));
    EXPECT_EQ(read, expected);
}

} // namespace
