// The batch file: its exact layout, a chain of every kind read back as it
// was written, and what a damaged or foreign file gives.
#include "TempDir.h"
#include "dialogs/BatchFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::array<std::string, kBatchStepKinds> kNames = {"Change Gain",  "Normalize",           "Auto level",
                                                         "Change Audio Format", "Fade-in", "Fade-out",
                                                         "Convert File Format", "Reflect mixer effects"};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

BatchStep Step(int kind)
{
    BatchStep step;
    step.name = kNames[static_cast<std::size_t>(kind)];
    return step;
}

const std::string kGainFile = "<Quorlen 6.0 BatchProc File Ver 1.0>\n<Change Gain>\n"
                              "<ParamCountInt>\n0\n</ParamCountInt>\n<ParamInt>\n</ParamInt>\n"
                              "<ParamCountDouble>\n1\n</ParamCountDouble>\n<ParamDouble>\n229376\n</ParamDouble>\n"
                              "<ParamLavelInt>\n</ParamLavelInt>\n<ParamLavelDouble>\n\n</ParamLavelDouble>\n"
                              "<ParamString>\n\n</ParamString>\n</Change Gain>\n"
                              "</Quorlen 6.0 BatchProc File Ver 1.0>\n";

class BatchFileTest : public ::testing::Test {
protected:
    std::string Write(const BatchChain& chain)
    {
        EXPECT_EQ(WriteBatchFile(path, chain), BatchFileResult::ok);
        return ReadBytes(path);
    }
    BatchChain Read(const std::string& bytes, BatchFileResult expected = BatchFileResult::ok)
    {
        WriteBytes(path, bytes);
        BatchChain chain;
        EXPECT_EQ(ReadBatchFile(path, chain, kNames), expected);
        return chain;
    }

    TempDir dir;
    std::string path = dir.file("batch.sib");
};

TEST_F(BatchFileTest, AGainStepIsWrittenLineForLine)
{
    BatchStep gain = Step(0);
    gain.realCount = 1;
    gain.reals[0] = 3.5;
    EXPECT_EQ(Write({gain}), kGainFile);
    EXPECT_EQ(Write({}), "<Quorlen 6.0 BatchProc File Ver 1.0>\n</Quorlen 6.0 BatchProc File Ver 1.0>\n");
    EXPECT_TRUE(Read(ReadBytes(path)).empty());
}

TEST_F(BatchFileTest, AChainOfEveryKindReadsBackAsWrittenAndWritesTheSameBytesAgain)
{
    BatchChain chain;
    for (int kind = 0; kind < kBatchStepKinds; ++kind)
        chain.push_back(Step(kind));
    chain[0].realCount = 1;
    chain[0].reals[0] = -1.25;
    chain[3].intCount = 3;
    chain[3].ints = {48000, 24, 1};
    chain[3].intLabels = {"Hz", "bit", "Ch"};
    chain[4].intCount = 3;
    chain[4].ints = {0, 100, 2000};
    chain[4].intLabels = {"%", "%", "ms"};
    chain[4].realCount = 1;
    chain[4].reals[0] = 0.5;
    chain[6].intCount = 2;
    chain[6].ints = {7, 1};
    // A profile's settings: leading and empty lines, a line naming a kind,
    // a line of any length.
    chain[6].parameterString = "\n<profile version=\"589824\">\n  <name>Change Gain at 128 kb/s</name>\n\n" +
                               std::string(450, 'q') + "\n</profile>";
    const std::string first = Write(chain);
    const BatchChain back = Read(first);
    EXPECT_EQ(back, chain);
    EXPECT_EQ(Write(back), first);
}

TEST_F(BatchFileTest, RealsAreKeptAsSixteenSixteenFixedPoint)
{
    BatchStep step = Step(1);
    step.realCount = 3;
    step.reals[0] = 3.5;
    step.reals[1] = -1.25;
    step.reals[2] = 0.1;
    const std::string bytes = Write({step});
    EXPECT_NE(bytes.find("\n229376\n-81920\n6553\n"), std::string::npos);
    const BatchChain back = Read(bytes);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].reals[1], -1.25);
    EXPECT_EQ(back[0].reals[2], 0.0999908447265625);
}

TEST_F(BatchFileTest, CrLfLineEndsReadLikeLf)
{
    std::string crlf;
    for (char c : kGainFile)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const BatchChain back = Read(crlf);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].reals[0], 3.5);
    EXPECT_EQ(back[0].parameterString, "");
}

TEST_F(BatchFileTest, AFileThatIsNoBatchFileLeavesTheChainAlone)
{
    BatchChain chain{Step(2)};
    EXPECT_EQ(ReadBatchFile(dir.file("missing.sib"), chain, kNames), BatchFileResult::cannotOpen);
    WriteBytes(path, "\xEF\xBB\xBF" + kGainFile); // a byte-order mark before the header
    EXPECT_EQ(ReadBatchFile(path, chain, kNames), BatchFileResult::formatError);
    EXPECT_EQ(chain, BatchChain{Step(2)});
}

TEST_F(BatchFileTest, DamagedBlocksGiveOnlyTheStepsThatClosed)
{
    const std::string header = "<Quorlen 6.0 BatchProc File Ver 1.0>\n";
    // No closing line, then a closed block without sections and no trailer.
    EXPECT_EQ(Read(header + "<Normalize>\n<ParamCountDouble>\n1\n</ParamCountDouble>\n<Auto level>\n</Auto level>\n"),
              BatchChain{Step(2)});
    // Counts above ten are ten, an eleventh value is left out, labels keep nine characters.
    std::string many = header + "<Change Audio Format>\n<ParamCountInt>\n25\n</ParamCountInt>\n<ParamInt>\n";
    for (int i = 1; i <= 11; ++i)
        many += " +" + std::to_string(i) + "x\n";
    many += "</ParamInt>\n<ParamLavelInt>\nabcdefghijkl\n</ParamLavelInt>\n</Change Audio Format>\n";
    const BatchChain back = Read(many);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].intCount, 10);
    EXPECT_EQ(back[0].ints[9], 10);
    EXPECT_EQ(back[0].intLabels[0], "abcdefghi");
    // Eleven lines in every list: the record holds the first ten of each and
    // nothing else, so an eleventh written past a list shows in the field after it.
    std::string full = header + "<Change Audio Format>\n<ParamCountInt>\n11\n</ParamCountInt>\n<ParamInt>\n";
    for (int i = 1; i <= 11; ++i)
        full += std::to_string(i) + "\n";
    full += "</ParamInt>\n<ParamDouble>\n";
    for (int i = 1; i <= 11; ++i)
        full += std::to_string(i * 65536) + "\n";
    full += "</ParamDouble>\n<ParamLavelInt>\n";
    for (int i = 1; i <= 11; ++i)
        full += "i" + std::to_string(i) + "\n";
    full += "</ParamLavelInt>\n<ParamLavelDouble>\n";
    for (int i = 1; i <= 11; ++i)
        full += "r" + std::to_string(i) + "\n";
    full += "</ParamLavelDouble>\n</Change Audio Format>\n";
    BatchStep expected;
    expected.name = "Change Audio Format";
    expected.intCount = 10;
    for (int i = 0; i < 10; ++i) {
        const auto at = static_cast<std::size_t>(i);
        expected.ints[at] = i + 1;
        expected.reals[at] = i + 1;
        expected.intLabels[at] = "i" + std::to_string(i + 1);
        expected.realLabels[at] = "r" + std::to_string(i + 1);
    }
    EXPECT_EQ(Read(full), BatchChain{expected});
    // A file of another language names no step of this one.
    EXPECT_TRUE(Read(header + "<ゲインの変更>\n</ゲインの変更>\n" + "</Quorlen 6.0 BatchProc File Ver 1.0>\n").empty());
}

} // namespace
