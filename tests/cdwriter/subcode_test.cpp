#include "CueCompiler.h"
#include "CueSheet.h"
#include "Msf.h"
#include "SubcodeGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vxcdr;

constexpr int kLeadInStart = 97 * 4500 + 26 * 75 + 66;

std::vector<CueSheetEntry> Sheet(const char* text, int frames) {
    CueCompiler compiler;
    EXPECT_TRUE(compiler.Parse(text, static_cast<std::uint64_t>(frames) * 2352)) << compiler.ErrorText();
    return BuildCueSheet(compiler, kLeadInStart);
}

int BcdTime(const std::uint8_t* p) { return MsfToFrames(FromBcd(p[0]), FromBcd(p[1]), FromBcd(p[2])); }

struct Frame {
    int absolute;
    std::uint8_t q[16];
};

std::vector<Frame> Generate(const std::vector<CueSheetEntry>& sheet, int count) {
    CSubcodeGenerator generator;
    generator.Start(sheet, kLeadInStart);
    std::vector<Frame> frames(static_cast<std::size_t>(count));
    for (auto& f : frames)
        f.absolute = generator.NextFrame(f.q);
    return frames;
}

const char kTwoTracks[] = "TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:40:00\nINDEX 01 00:42:00\n";

TEST(LeadInToc, HoldsEveryTrackThenA0A1A2) {
    const auto toc = BuildLeadInToc(Sheet(kTwoTracks, 7650));
    ASSERT_EQ(toc.size(), 5u);
    EXPECT_EQ(toc[0][3], 0x01);
    EXPECT_EQ(toc[0][1], 0x10);
    EXPECT_EQ(BcdTime(&toc[0][8]), 150);
    EXPECT_EQ(toc[1][3], 0x02);
    EXPECT_EQ(BcdTime(&toc[1][8]), 3150 + 150);
    EXPECT_EQ(toc[2][3], 0xA0);
    EXPECT_EQ(toc[2][8], 0x01);
    EXPECT_EQ(toc[3][3], 0xA1);
    EXPECT_EQ(toc[3][8], 0x02);
    EXPECT_EQ(toc[4][3], 0xA2);
    EXPECT_EQ(BcdTime(&toc[4][8]), 7650 + 150);
    for (const auto& e : toc)
        EXPECT_EQ(e[0], 1);
}

TEST(QSubcode, TheLeadInRunsFromItsStartTo995974CyclingTheTocThreeFramesAnEntry) {
    const int leadIn = CSubcodeGenerator::kLeadInEnd - kLeadInStart;
    const auto frames = Generate(Sheet(kTwoTracks, 7650), leadIn + 1);
    EXPECT_EQ(frames[0].absolute, kLeadInStart - CSubcodeGenerator::kLeadInEnd);
    EXPECT_EQ(frames[0].absolute - 150, -11634); // the LBA of the first lead-in frame
    EXPECT_EQ(BcdTime(frames[0].q + 3), kLeadInStart);
    EXPECT_EQ(BcdTime(frames[static_cast<std::size_t>(leadIn - 1)].q + 3), 99 * 4500 + 59 * 75 + 74);
    const std::uint8_t points[] = {0x01, 0x02, 0xA0, 0xA1, 0xA2};
    for (int i = 0; i < leadIn; ++i) {
        const auto& q = frames[static_cast<std::size_t>(i)].q;
        ASSERT_EQ(q[0], 0x01) << i; // CONTROL 0, ADR 1
        ASSERT_EQ(q[1], 0x00);
        ASSERT_EQ(q[2], points[(i / 3) % 5]) << i;
        ASSERT_EQ(q[15], 0);
    }
    EXPECT_EQ(frames[static_cast<std::size_t>(leadIn)].absolute, 0);
}

TEST(QSubcode, ThePreGapCountsDownAndPMarksTheFramesAfterIndexZero) {
    const int leadIn = CSubcodeGenerator::kLeadInEnd - kLeadInStart;
    const auto all = Generate(Sheet(kTwoTracks, 7650), leadIn + 7650 + 150 + 3);
    const Frame* program = all.data() + leadIn;
    for (int i = 0; i < 150; ++i) {
        const auto& q = program[i].q;
        ASSERT_EQ(program[i].absolute, i);
        ASSERT_EQ(q[1], 0x01);
        ASSERT_EQ(q[2], 0x00);
        ASSERT_EQ(BcdTime(q + 3), 150 - i) << i;
        ASSERT_EQ(BcdTime(q + 7), i);
        ASSERT_EQ(q[15], i == 0 ? 0 : 0x80) << i;
    }
    EXPECT_EQ(program[150].q[2], 0x01);
    EXPECT_EQ(BcdTime(program[150].q + 3), 0);
    EXPECT_EQ(BcdTime(program[150].q + 7), 150);
    EXPECT_EQ(program[150].q[15], 0x80);
    EXPECT_EQ(program[151].q[15], 0);
    // Track 2's pre-gap and its start.
    const Frame& gap = program[150 + 3000];
    EXPECT_EQ(gap.q[1], 0x02);
    EXPECT_EQ(gap.q[2], 0x00);
    EXPECT_EQ(BcdTime(gap.q + 3), 150);
    EXPECT_EQ(program[150 + 3150].q[2], 0x01);
    EXPECT_EQ(BcdTime(program[150 + 3150].q + 7), 3300);
    // The lead-out.
    const Frame& out = program[150 + 7650];
    EXPECT_EQ(out.q[1], 0xAA);
    EXPECT_EQ(out.q[2], 0x01);
    EXPECT_EQ(BcdTime(out.q + 3), 0);
    EXPECT_EQ(BcdTime(program[150 + 7651].q + 3), 1);
}

TEST(QSubcode, AGaplessTrackShowsIndexZeroForOneFrame) {
    const auto all = Generate(Sheet("TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 00 00:10:00\n"
                                    "INDEX 01 00:10:00\n",
                                    1500),
                              150 + 1500 + 1 + 450000 - kLeadInStart);
    const Frame* program = all.data() + (450000 - kLeadInStart);
    const Frame& first = program[150 + 750];
    EXPECT_EQ(first.q[1], 0x02);
    EXPECT_EQ(first.q[2], 0x00);
    EXPECT_EQ(BcdTime(first.q + 3), 0);
    const Frame& next = program[150 + 751];
    EXPECT_EQ(next.q[2], 0x01);
    EXPECT_EQ(BcdTime(next.q + 3), 0);
    EXPECT_EQ(next.q[15], 0x80);
}

TEST(RawSubcode, SpreadsQOverBitSixAndPOverBitSeven) {
    std::uint8_t q[16] = {0xA5, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x12, 0xFF, 0, 0, 0, 0x80};
    std::uint8_t raw[96];
    BuildRawSubcode(q, raw);
    for (int byte = 0; byte < 12; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            const int expected = 0x80 | (((q[byte] >> (7 - bit)) & 1) ? 0x40 : 0);
            ASSERT_EQ(raw[byte * 8 + bit], expected);
        }
    q[15] = 0;
    BuildRawSubcode(q, raw);
    EXPECT_EQ(raw[0], 0x40);
    EXPECT_EQ(raw[1], 0x00);
}

} // namespace
