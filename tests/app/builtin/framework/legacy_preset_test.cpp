// The legacy binary block: its layout, what it loads, and what it refuses.
#include "preset_fixture.h"

#include "builtin/PresetFormatLegacy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Soup;
using preset_fixture::MakeProgram;

namespace {

class IdentifiedDefs : public preset_fixture::Defs {
public:
    int GetPluginId() const override { return 0x4B565458; }
    int GetAlternativePluginId() const override { return 0x4B565459; }
    int GetBankId() const override { return 0x4B564258; }
};

class DecliningLegacy : public QVTPresetFormat_Legacy {
public:
    using QVTPresetFormat_Legacy::QVTPresetFormat_Legacy;
    bool AskUser(const char*, const char* text) override
    {
        lastText = text;
        return false;
    }
    std::string lastText;
};

void PutBe(std::vector<unsigned char>& block, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

void PutBeFloat(std::vector<unsigned char>& block, std::size_t at, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutBe(block, at, bits);
}

// A block of the given identifier and version with name and normalised values.
std::vector<unsigned char> Block(std::uint32_t identifier, std::uint32_t version, const char* name,
                                 std::initializer_list<float> values, std::size_t nameAt = kLegacyNameOffset)
{
    std::vector<unsigned char> block(kLegacyHeaderBytes + 4 * values.size(), 0);
    PutBe(block, 0, identifier);
    PutBe(block, 4, version);
    PutBe(block, kLegacyTagOffset, kPresetHeaderTag);
    std::memcpy(block.data() + nameAt, name, std::strlen(name));
    std::size_t at = kLegacyHeaderBytes;
    for (const float value : values) {
        PutBeFloat(block, at, value);
        at += 4;
    }
    return block;
}

int ReadInto(IKavlenPresetFormat& format, const std::vector<unsigned char>& block, GruelProgram& target)
{
    return format.ReadProgram(block.data(), static_cast<int>(block.size()), &target);
}

} // namespace

TEST(LegacyPreset, WrittenBlockHasTheFixedBigEndianLayoutAndReadsBack)
{
    preset_fixture::Defs defs;
    QVTPresetFormat_Legacy format(defs);
    const GruelProgram program = MakeProgram(defs, "Warm room", {6.0f, 2.5f, 0.75f});
    int size = 0;
    const auto* block = static_cast<const unsigned char*>(format.WriteProgram(program, &size));
    ASSERT_EQ(size, 288 + 12);
    const unsigned char head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2};
    EXPECT_EQ(std::memcmp(block, head, sizeof head), 0);
    const unsigned char tag[] = {0x5F, 0x41, 0x41, 0x58};
    EXPECT_EQ(std::memcmp(block + 144, tag, 4), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(block + 264), "Warm room");
    const unsigned char threeQuarters[] = {0x3F, 0x40, 0, 0};
    EXPECT_EQ(std::memcmp(block + 296, threeQuarters, 4), 0);

    const std::vector<unsigned char> copy(block, block + size);
    GruelProgram target = MakeProgram(defs, "", {0, 0, 0});
    ASSERT_EQ(ReadInto(format, copy, target), kPresetLoaded);
    EXPECT_STREQ(target.GetName(), "Warm room");
    EXPECT_FLOAT_EQ(target.GetValueInUnits(0), 6.0f);
    EXPECT_FLOAT_EQ(target.GetValueInUnits(1), 2.5f);
    EXPECT_FLOAT_EQ(target.GetNormalisedValue(2), 0.75f);
}

TEST(LegacyPreset, ShortBlocksLoadWhatTheyHoldAndNoMore)
{
    preset_fixture::Defs defs;
    QVTPresetFormat_Legacy format(defs);
    GruelProgram target = MakeProgram(defs, "before", {-12.0f, 1.0f, 0.5f});

    std::vector<unsigned char> tooShort = Block(0xFFFFFFFF, 2, "x", {});
    tooShort.resize(287);
    EXPECT_EQ(ReadInto(format, tooShort, target), kPresetInvalid);
    EXPECT_STREQ(target.GetName(), "before");

    ASSERT_EQ(ReadInto(format, Block(0xFFFFFFFF, 2, "one value", {1.0f}), target), kPresetLoaded);
    EXPECT_STREQ(target.GetName(), "one value");
    EXPECT_FLOAT_EQ(target.GetValueInUnits(0), 24.0f);
    EXPECT_FLOAT_EQ(target.GetValueInUnits(1), 1.0f) << "values past the block keep theirs";
    EXPECT_FLOAT_EQ(target.GetValueInUnits(2), 0.5f);

    const std::string longName(30, 'n');
    ASSERT_EQ(ReadInto(format, Block(0xFFFFFFFF, 2, longName.c_str(), {0, 0, 0}), target), kPresetLoaded);
    EXPECT_EQ(std::string(target.GetName()), std::string(24, 'n')) << "the name field holds 24 bytes";
}

TEST(LegacyPreset, IdentityTagAndNewerVersionsAreChecked)
{
    IdentifiedDefs defs;
    DecliningLegacy format(defs);
    GruelProgram target = MakeProgram(defs, "before", {0, 0, 0});
    EXPECT_EQ(ReadInto(format, Block(0x11111111, 2, "other", {1, 1, 1}), target), kPresetForeign);
    EXPECT_EQ(ReadInto(format, Block(0xFFFFFFFF, 2, "any", {1, 1, 1}), target), kPresetForeign)
        << "-1 in the block is not a wildcard";
    EXPECT_EQ(ReadInto(format, Block(0x4B565458, 3, "newer", {1, 1, 1}), target), kPresetNewerDeclined);
    EXPECT_EQ(format.lastText.find('.'), std::string::npos) << "this wording has no full stops";
    EXPECT_STREQ(target.GetName(), "before");

    std::vector<unsigned char> untagged = Block(0x4B565458, 2, "no tag", {1, 1, 1});
    PutBe(untagged, kLegacyTagOffset, 0);
    EXPECT_EQ(ReadInto(format, untagged, target), kPresetInvalid) << "bytes of the right size are not a block";
    EXPECT_STREQ(target.GetName(), "before");

    EXPECT_EQ(ReadInto(format, Block(0x4B565459, 2, "alternative", {1, 1, 1}), target), kPresetLoaded);
    EXPECT_EQ(ReadInto(format, Block(0x4B565458, 1, "older", {1, 1, 1}), target), kPresetLoaded);
    EXPECT_STREQ(target.GetName(), "older");
}

TEST(LegacyPreset, BankBlockFillsProgramsUntilItsEnd)
{
    IdentifiedDefs defs;
    QVTPresetFormat_Legacy format(defs);
    const std::size_t entry = 24 + 12;
    std::vector<unsigned char> bank = Block(0x4B564258, 2, "", {});
    for (int j = 0; j < 2; ++j) {
        bank.resize(bank.size() + entry, 0);
        const std::size_t at = bank.size() - entry;
        const std::string name = "Entry " + std::to_string(j);
        std::memcpy(bank.data() + at, name.data(), name.size());
        for (int v = 0; v < 3; ++v)
            PutBeFloat(bank, at + 24 + 4 * static_cast<std::size_t>(v), 0.25f * static_cast<float>(j + 1));
    }
    bank.resize(bank.size() + 10, 0); // a torn third entry

    std::vector<GruelProgram> programs(4, MakeProgram(defs, "untouched", {0, 0, 0}));
    std::vector<IKavlenPluginState*> list;
    for (GruelProgram& program : programs)
        list.push_back(&program);
    int completed = -1;
    ASSERT_EQ(format.ReadPrograms(bank.data(), static_cast<int>(bank.size()), list.data(), 4, &completed),
              kPresetLoaded);
    EXPECT_EQ(completed, 2);
    EXPECT_STREQ(programs[1].GetName(), "Entry 1");
    EXPECT_FLOAT_EQ(programs[1].GetNormalisedValue(2), 0.5f);
    EXPECT_STREQ(programs[2].GetName(), "untouched");

    EXPECT_EQ(format.ReadPrograms(bank.data(), static_cast<int>(bank.size()), list.data(), 1, &completed),
              kPresetLoaded);
    EXPECT_EQ(completed, 1) << "never more than the caller's programs";

    PutBe(bank, 0, 0x4B565458);
    EXPECT_EQ(format.ReadPrograms(bank.data(), static_cast<int>(bank.size()), list.data(), 4, &completed),
              kPresetForeign) << "a bank is checked against the bank identifier";
}
