// Tracks cut from a longer wave file by its markers, as a saved track list
// brings them back.
#include "TempDir.h"

#include "cdmodel/CdWaveFile.h"
#include "cdmodel/CdWriteDataFile.h"
#include "cdprepare/CdTrackPart.h"
#include "document/MarkerChunk.h"
#include "MarkedWave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(CdTrackPartTest, DivisionPointsAndRegionsGiveTheParts)
{
    struct Case {
        const char* name;
        MarkInfoAry markers;
        char flag;
        int number;
        bool found;
        std::int64_t from, to;
    };
    const Case cases[] = {
        {"first of three", Marks({{300, 1}, {700, 1}}), 'D', 1, true, 0, 300},
        {"last of three", Marks({{300, 1}, {700, 1}}), 'D', 3, true, 700, 1000},
        {"a point not after the last one is skipped", Marks({{500, 1}, {200, 1}, {800, 1}}), 'D', 2, true, 500, 800},
        {"a point at the end is skipped", Marks({{500, 1}, {1000, 1}}), 'D', 3, false, 0, 0},
        {"region markers do not divide", Marks({{500, 2}}), 'D', 1, true, 0, 1000},
        {"a closed region", Marks({{100, 2}, {400, 3}}), 'E', 1, true, 100, 400},
        {"a second start closes the first", Marks({{100, 2}, {400, 2}, {600, 3}}), 'E', 1, true, 100, 400},
        {"the second region", Marks({{100, 2}, {400, 2}, {600, 3}}), 'E', 2, true, 400, 600},
        {"an open region runs to the end", Marks({{100, 2}, {300, 3}, {800, 2}}), 'E', 2, true, 800, 1000},
        {"an empty region is skipped", Marks({{100, 2}, {100, 3}, {200, 2}, {300, 3}}), 'E', 1, true, 200, 300},
        {"no part 0", Marks({{300, 1}}), 'D', 0, false, 0, 0},
        {"an unknown flag", Marks({{300, 1}}), 'X', 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int64_t from = -1, to = -1;
        ASSERT_EQ(FindCdTrackPart(c.markers, 1000, c.flag, c.number, &from, &to), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(from, c.from) << c.name;
            EXPECT_EQ(to, c.to) << c.name;
        }
    }
}

std::vector<std::int32_t> Samples(const std::string& path)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return {};
    std::vector<std::int32_t> samples(static_cast<std::size_t>(reader.Frames() * 2));
    reader.Read(samples.data(), reader.Frames());
    return samples;
}

TEST(CdTrackPartTest, ALoadedTrackListCutsEachPartOutOfItsSource)
{
    TempDir dir;
    const std::string source = dir.path() + "/long.wav", work = dir.path() + "/work", tls = dir.path() + "/cut.tls";
    std::filesystem::create_directory(work);
    WriteMarkedWave(source, 44100 * 3, Marks({{44100, 1}, {110250, 1}}));
    CdTrackList saved;
    saved.InsertPart(0, source, source, 1, 'D', 1000);
    saved.InsertPart(1, source, source, 2, 'D', 1500);
    saved.InsertPart(2, source, source, 3, 'D', 500);
    saved.InsertPart(3, source, source, 3, 'D', 1500); // its stored length is a second off
    saved.InsertPart(4, source, source, 4, 'D', 500);  // there is no fourth part
    ASSERT_TRUE(WriteCdWriteDataFile(tls, saved));

    CdTrackList list;
    const CdWriteDataResult result = ReadCdWriteDataFile(
        tls, list, GetCdSourceInfo, [&work](const CdTrackNode& node) { return CutCdTrackPart(node, work); });
    ASSERT_EQ(list.Count(), 3);
    ASSERT_EQ(result.problems.size(), 2u);
    for (const CdWriteDataProblem& problem : result.problems)
        EXPECT_EQ(problem.messageId, 21356);
    EXPECT_EQ(result.problems[0].divideNumber, 3);
    EXPECT_EQ(result.problems[1].divideNumber, 4);

    const std::vector<std::int32_t> all = Ramp(44100 * 3);
    const std::int64_t bounds[] = {0, 44100, 110250, 132300};
    for (int i = 0; i < 3; ++i) {
        const CdTrackNode& node = *list.NodeAt(i);
        EXPECT_EQ(node.sourcePath, source);
        EXPECT_EQ(node.decodedPath.rfind(work, 0), 0u) << i;
        EXPECT_EQ(node.currentPath, node.decodedPath);
        EXPECT_EQ(node.divideNumber, i + 1);
        EXPECT_EQ(node.totalTimeMs, (bounds[i + 1] - bounds[i]) * 1000 / 44100) << i;
        const std::vector<std::int32_t> expected(all.begin() + bounds[i] * 2, all.begin() + bounds[i + 1] * 2);
        EXPECT_TRUE(Samples(node.decodedPath) == expected) << "part " << i + 1;
    }
    EXPECT_TRUE(std::filesystem::exists(work + "/long00.wav"));

    // Without a cutter every divided item is reported.
    CdTrackList plain;
    EXPECT_EQ(ReadCdWriteDataFile(tls, plain).problems.size(), 5u);
    EXPECT_EQ(plain.Count(), 0);
}

} // namespace
