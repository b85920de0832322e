// Restoration presets: the layout byte for byte, the stops at bad tags and
// damaged lengths, and a save that fails leaving no partial file.
#include "effectpanels/PresetFile.h"
#include "effectpanels/RestorationPreset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

RestorationPreset NoiserSecond()
{
    RestorationPreset p;
    p.effects = {0, 3, 0, 0};
    p.states[1] = {0xCA, 0xFE, 0x00, 0x01, 0x02};
    return p;
}

TEST(RestorationPreset, WritesTheLayoutByteForByteAndReadsItBack)
{
    const std::vector<std::uint8_t> bytes = EncodeRestorationPreset(NoiserSecond());
    std::vector<std::uint8_t> expected = Bytes("QuorlenKavlennSetting");
    ASSERT_EQ(expected.size(), 21u);
    for (std::uint8_t b : Bytes("KIND"))
        expected.push_back(b);
    for (std::uint8_t b : {0, 0, 1, 3, 2, 0, 3, 0})
        expected.push_back(b);
    for (std::uint8_t b : Bytes("FXBK"))
        expected.push_back(b);
    for (std::uint8_t b : {0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0xCA, 0xFE, 0x00, 0x01, 0x02, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0})
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);

    RestorationPreset read;
    PresetReadProgress progress;
    ASSERT_EQ(DecodeRestorationPreset(bytes.data(), bytes.size(), &read, &progress), PresetReadResult::Ok);
    EXPECT_TRUE(progress.kindRead);
    EXPECT_EQ(progress.statesRead, 4);
    EXPECT_EQ(read.effects, NoiserSecond().effects);
    EXPECT_EQ(read.states, NoiserSecond().states);
    EXPECT_EQ(EncodeRestorationPreset(read), bytes) << "written, read and written again";
}

// Each row damages the good file and names how far a reader gets.
TEST(RestorationPreset, StopsAtTheFirstBadTagOrDamagedRecord)
{
    const std::vector<std::uint8_t> good = EncodeRestorationPreset(NoiserSecond());
    struct Case {
        const char* what;
        std::size_t at;       // byte changed (or the size cut to, with cut)
        std::uint8_t value;
        bool cut;
        PresetReadResult result;
        bool kindRead;
        int statesRead;
    };
    const Case cases[] = {
        {"signature", 3, 'x', false, PresetReadResult::Incompatible, false, 0},
        {"KIND tag", 22, 'x', false, PresetReadResult::Incompatible, false, 0},
        {"FXBK tag", 34, 'x', false, PresetReadResult::Incompatible, true, 0},
        {"shorter than the signature", 10, 0, true, PresetReadResult::FileError, false, 0},
        {"cut inside the choices", 28, 0, true, PresetReadResult::FileError, false, 0},
        {"cut inside the second state", 50, 0, true, PresetReadResult::FileError, true, 1},
        // The second record's length becomes 0x7F000005: far past the end.
        {"a length past the file's end", 43, 0x7F, false, PresetReadResult::FileError, true, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        if (c.cut)
            bytes.resize(c.at);
        else
            bytes[c.at] = c.value;
        RestorationPreset read;
        PresetReadProgress progress;
        EXPECT_EQ(DecodeRestorationPreset(bytes.data(), bytes.size(), &read, &progress), c.result) << c.what;
        EXPECT_EQ(progress.kindRead, c.kindRead) << c.what;
        EXPECT_EQ(progress.statesRead, c.statesRead) << c.what;
    }
}

// The reader is handed less than its buffer holds, so a length one past the
// end is refused by the bound and not by what lies beyond it.
TEST(RestorationPreset, ALengthOnePastTheEndIsRefusedWithinALargerBuffer)
{
    std::vector<std::uint8_t> bytes = EncodeRestorationPreset(NoiserSecond());
    const std::size_t size = bytes.size();
    bytes[size - 1] = 1; // the last record's length: 1 where 0 bytes follow
    bytes.resize(size + 64, 0xAB);
    RestorationPreset read;
    PresetReadProgress progress;
    EXPECT_EQ(DecodeRestorationPreset(bytes.data(), size, &read, &progress), PresetReadResult::FileError);
    EXPECT_EQ(progress.statesRead, 3);
    EXPECT_TRUE(read.states[3].empty());

    bytes[size - 1] = 0; // exactly up to the end
    EXPECT_EQ(DecodeRestorationPreset(bytes.data(), size, &read, &progress), PresetReadResult::Ok);
    EXPECT_EQ(progress.statesRead, 4);
}

TEST(PresetFile, ReplacesWholeOrLeavesTheOldFile)
{
    const fs::path dir = fs::temp_directory_path() / ("preset_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "a.nrs").string();
    ASSERT_TRUE(ReplacePresetFile(path, Bytes("first")));
    ASSERT_TRUE(ReplacePresetFile(path, Bytes("second")));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadPresetBytes(path, &read));
    EXPECT_EQ(read, Bytes("second"));

    // A target that cannot be replaced (a folder) fails and leaves nothing beside it.
    fs::create_directories(dir / "b.nrs");
    EXPECT_FALSE(ReplacePresetFile((dir / "b.nrs").string(), Bytes("x")));
    EXPECT_FALSE(ReplacePresetFile((dir / "missing" / "c.nrs").string(), Bytes("x")));
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir))
        entries += e.path().filename() == "a.nrs" || e.path().filename() == "b.nrs" ? 0 : 1;
    EXPECT_EQ(entries, 0u) << "no temporary file left";
    EXPECT_FALSE(ReadPresetBytes((dir / "none.nrs").string(), &read));
    fs::remove_all(dir);
}

} // namespace
