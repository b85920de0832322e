// The chunks of a written document go through the engine's writer and come
// back through the readers, in the classic and the own 64-bit layout.
#include <gtest/gtest.h>

#include "PcmFormat.h"
#include "TempDir.h"
#include "VxWaveCore/WaveFile.h"
#include "document/DocumentChunks.h"

namespace {

TEST(DocumentChunks, PrivateChunksAreViewStateThenMarkers)
{
    CQVTWaveEditorProperty view;
    view.framesPerPixel = 4;
    MarkInfoAry markers;
    markers.Add(10, "m", MARK_CHAPTER, 0, "", "", nullptr);

    std::vector<ChunkImage> chunks = BuildPrivateChunks(view, markers, false, 2);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].id, mmioFOURCC('q', 'w', 'e', 'p'));
    EXPECT_EQ(chunks[1].id, mmioFOURCC('q', 'w', 'e', 'm'));
    EXPECT_EQ(chunks[1].bytes, BuildMarkerChunkImage(markers, false));
    CQVTWaveEditorMarker classic;
    classic.SetData(chunks[1].bytes.data(), static_cast<int>(chunks[1].bytes.size()));
    EXPECT_EQ(classic.GetValue("Num"), "0"); // the chapter needs 2.02

    chunks = BuildPrivateChunks(view, markers, true, 2);
    CQVTWaveEditorMarker full;
    full.SetData(chunks[1].bytes.data(), static_cast<int>(chunks[1].bytes.size()));
    EXPECT_EQ(full.GetValue("Version"), "2.02");
    EXPECT_EQ(full.GetValue("Num"), "1");

    EXPECT_EQ(BuildPrivateChunks(view, markers, true, 1).size(), 1u);
    EXPECT_TRUE(BuildPrivateChunks(view, markers, true, 0).empty());
}

class WrittenDocument : public ::testing::TestWithParam<int> {};

TEST_P(WrittenDocument, EveryChunkReadsBack)
{
    const int mode64 = GetParam();
    TempDir dir;
    const std::string path = dir.file("work.wav");

    CWaveInfoText texts;
    texts.artist = "Artist";
    texts.comment = "Comment";
    CQVTWaveEditorProperty view;
    view.framesPerPixel = 512;
    view.startSample = 100;
    view.cursorSample = 200;
    view.tempo = 12000;
    view.beats = 0x33;
    MarkInfoAry markers;
    markers.Add(5000000000LL, "far", MARK_REGION_START, 0, "a", "b", nullptr);
    markers.Add(300, "near", MARK_DIVISION, 0, "", "", nullptr);
    ACID_WaveInfo acid;
    acid.sampleRate = 44100;
    acid.SetType(2);
    acid.SetBeats(16);

    std::vector<ChunkImage> info = BuildInfoListItems(texts, 5);
    std::vector<ChunkImage> privates = BuildPrivateChunks(view, markers, mode64 != 0, 2);
    ChunkImage acidChunk;
    ASSERT_TRUE(BuildAcidChunkImage(acid, &acidChunk));
    std::vector<QVTFILECHUNKINFO> infoEntries, privateEntries;
    for (auto& item : info)
        infoEntries.push_back(item.Entry());
    for (auto& item : privates)
        privateEntries.push_back(item.Entry());
    const QVTFILECHUNKINFO acidEntry = acidChunk.Entry();

    const WAVEFORMATEX format = PcmFormat(2, 44100, 16);
    MMCKINFO_D container, chunk;
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format, MMIO_CREATE | MMIO_WRITE,
                                               1, mode64, nullptr, nullptr);
    ASSERT_NE(file, 0u);
    const std::vector<unsigned char> samples(400, 7);
    ASSERT_EQ(mmioWrite_D(file, samples.data(), static_cast<std::int64_t>(samples.size())), 400);
    ASSERT_EQ(wvClose_D(path.c_str(), file, &container, &chunk, 0, infoEntries.data(),
                        static_cast<int>(infoEntries.size()), privateEntries.data(),
                        static_cast<int>(privateEntries.size()), &acidEntry, nullptr),
              1);

    CWaveInfoText readTexts;
    ASSERT_TRUE(ReadInfoListChunk(path.c_str(), &readTexts));
    EXPECT_EQ(readTexts.artist, "Artist");
    EXPECT_EQ(readTexts.comment, "Comment");
    EXPECT_EQ(readTexts.title, "");

    CQVTWaveEditorProperty readView;
    ASSERT_TRUE(ReadPropertyChunk(path.c_str(), &readView));
    EXPECT_EQ(readView.framesPerPixel, 512.0);
    EXPECT_EQ(readView.cursorSample, 200);
    EXPECT_EQ(readView.tempo, 12000);

    CQVTWaveEditorMarker readMarkers;
    ASSERT_TRUE(ReadMarkerChunk(path.c_str(), &readMarkers));
    ASSERT_EQ(readMarkers.markers.GetCount(), 2);
    EXPECT_EQ(readMarkers.markers.At(0)->position, 300);
    // The classic layout keeps the low 32 bits of a far position.
    EXPECT_EQ(readMarkers.markers.At(1)->position,
              mode64 ? 5000000000LL : static_cast<std::int32_t>(static_cast<std::uint32_t>(5000000000LL)));
    EXPECT_EQ(readMarkers.markers.At(1)->firstText, mode64 ? "a" : "");

    ACID_WaveInfo readAcid;
    readAcid.sampleRate = 44100;
    ASSERT_EQ(ReadAcidChunk(path.c_str(), &readAcid), 1);
    EXPECT_EQ(readAcid.Type(), 2);
    EXPECT_EQ(readAcid.Beats(), 16);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndOwn64BitLayout, WrittenDocument, ::testing::Values(0, 1));

} // namespace
