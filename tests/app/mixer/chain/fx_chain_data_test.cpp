// Chain files and mixer state: written byte for byte as the format lays them
// out (the fuzz seeds are built by a separate script from the same layout),
// read back, and refused when a length does not fit its bytes.
#include "mixer/FxChainData.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::uint8_t> Seed(const std::string& name)
{
    std::ifstream in(std::string(QA_FUZZ_SEEDS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FxChainSlots OnePlugin()
{
    FxChainSlots slots;
    FxChainSlot& slot = slots[2];
    slot.filled = true;
    slot.path = "/usr/lib/lv2/gain.so";
    slot.name = "Gain";
    slot.uniqueId = 0x51416761;
    slot.state = {1, 2, 3, 4};
    slot.editorOpen = 1;
    slot.editorLeft = 100;
    slot.editorTop = 200;
    return slots;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(FxChainFile, AnEmptyChainIsTheHeaderAndEightEmptyGroups)
{
    const std::vector<std::uint8_t> file = WriteFxChainFileBytes(FxChainSlots{});
    ASSERT_EQ(file.size(), 33u + 480u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 29), "Quor len 8.0 FXChainFile 1.00");
    EXPECT_EQ(U32(file, 29), 480u);
    const char* tags[] = {"htap", "eman", "dinu", "atad", "tide"};
    for (std::uint32_t slot = 0; slot < 8; ++slot) {
        const std::size_t g = 33 + 60 * slot;
        EXPECT_EQ(std::string(file.begin() + g, file.begin() + g + 4), " tsv");
        EXPECT_EQ(U32(file, g + 4), 52u);
        EXPECT_EQ(std::string(file.begin() + g + 8, file.begin() + g + 12), "xdni");
        EXPECT_EQ(U32(file, g + 12), 4u);
        EXPECT_EQ(U32(file, g + 16), slot);
        for (int t = 0; t < 5; ++t) {
            EXPECT_EQ(std::string(file.begin() + g + 20 + 8 * t, file.begin() + g + 24 + 8 * t), tags[t]);
            EXPECT_EQ(U32(file, g + 24 + 8 * t), 0u);
        }
    }
    EXPECT_EQ(file, Seed("fuzz_fxc_file/empty.fxc"));
}

TEST(FxChainFile, AFilledSlotIsWrittenByteForByteAndReadsBack)
{
    const std::vector<std::uint8_t> file = WriteFxChainFileBytes(OnePlugin());
    EXPECT_EQ(file, Seed("fuzz_fxc_file/one_plugin.fxc"));
    // 76 + path + name + state for the filled group.
    EXPECT_EQ(file.size(), 33u + 7 * 60 + 76 + 20 + 4 + 4);

    ParsedFxChain chain;
    ASSERT_EQ(ParseFxChainFileBytes(file, &chain), FxChainReadResult::Ok);
    ASSERT_EQ(chain.groups.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(chain.groups[static_cast<std::size_t>(i)].index, i);
    const FxChainGroup& g = chain.groups[2];
    EXPECT_EQ(g.path, "/usr/lib/lv2/gain.so");
    EXPECT_EQ(g.name, "Gain");
    EXPECT_EQ(g.uniqueId, 0x51416761);
    EXPECT_EQ(g.state, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_TRUE(g.hasEditor);
    EXPECT_EQ(g.editorLeft, 100);
    EXPECT_EQ(g.editorTop, 200);
    EXPECT_EQ(chain.groups[0].path, "None");
    EXPECT_FALSE(chain.chainName.has_value());
}

TEST(FxChainFile, APathThatEndsAtOnceNamesNoModule)
{
    std::vector<std::uint8_t> file = WriteFxChainFileBytes(OnePlugin());
    const std::string path = "/usr/lib/lv2/gain.so";
    const auto at = std::search(file.begin(), file.end(), path.begin(), path.end());
    ASSERT_NE(at, file.end());
    *at = 0;
    ParsedFxChain chain;
    ASSERT_EQ(ParseFxChainFileBytes(file, &chain), FxChainReadResult::Ok);
    EXPECT_EQ(chain.groups[2].path, "None");
}

TEST(MixerState, CarriesTheChainNameAndBothStrips)
{
    MixerStrips strips;
    strips.inputFader = 0.75f;
    strips.inputPan = 0.25f;
    const std::vector<std::uint8_t> payload = WriteMixerStatePayload(OnePlugin(), "Vocal", strips);
    EXPECT_EQ(payload, Seed("fuzz_mixer_state/named_chain"));
    ParsedFxChain chain;
    ASSERT_EQ(ParseFxChainPayload(payload.data(), payload.size(), &chain), FxChainReadResult::Ok);
    EXPECT_EQ(chain.chainName, "Vocal");
    EXPECT_EQ(chain.outputFader, 1.0f);
    EXPECT_EQ(chain.outputPan, 0.5f);
    EXPECT_EQ(chain.inputFader, 0.75f);
    EXPECT_EQ(chain.inputPan, 0.25f);
    // The five trailing records take 56 bytes and the name.
    EXPECT_EQ(payload.size(), WriteFxChainPayload(OnePlugin()).size() + 56 + 5);
}

TEST(FxChainFile, AnotherHeaderIsNotCompatible)
{
    std::vector<std::uint8_t> file = WriteFxChainFileBytes(FxChainSlots{});
    file[9] = '9';
    ParsedFxChain chain;
    EXPECT_EQ(ParseFxChainFileBytes(file, &chain), FxChainReadResult::NotCompatible);
    EXPECT_EQ(ParseFxChainFileBytes({}, &chain), FxChainReadResult::NotCompatible);
}

// A valid file with one thing changed, and whether it must still read.
struct Damage {
    const char* what;
    void (*apply)(std::vector<std::uint8_t>&);
};

void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

TEST(FxChainFile, LengthsThatDoNotFitTheirBytesAreRefused)
{
    const Damage damages[] = {
        {"declared length past the file", [](std::vector<std::uint8_t>& b) { PutU32(b, 29, U32(b, 29) + 1); }},
        {"file cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }},
        {"group longer than the payload", [](std::vector<std::uint8_t>& b) { PutU32(b, 33 + 4, 5000); }},
        {"record past its group", [](std::vector<std::uint8_t>& b) { PutU32(b, 33 + 24, 40); }},
        {"index of three bytes", [](std::vector<std::uint8_t>& b) {
             PutU32(b, 33 + 12, 3);
             PutU32(b, 33 + 4, 52);
         }},
        {"header length field cut", [](std::vector<std::uint8_t>& b) { b.resize(31); }},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> file = WriteFxChainFileBytes(FxChainSlots{});
        d.apply(file);
        ParsedFxChain chain;
        EXPECT_EQ(ParseFxChainFileBytes(file, &chain), FxChainReadResult::Malformed) << d.what;
    }
}

TEST(FxChainPayload, EditorAndIdentifierRecordsMustHaveTheirSizes)
{
    std::vector<std::uint8_t> payload = WriteFxChainPayload(OnePlugin());
    // The 'edit' record of the filled group: 12 bytes, made 11 (the group shrinks with it).
    const std::size_t group = 2 * 60;
    const std::size_t edit = group + 8 + 12 + 8 + 20 + 8 + 4 + 8 + 4 + 8 + 4;
    ASSERT_EQ(std::string(payload.begin() + edit, payload.begin() + edit + 4), "tide");
    PutU32(payload, edit + 4, 11);
    payload.erase(payload.begin() + edit + 8 + 11);
    PutU32(payload, group + 4, U32(payload, group + 4) - 1);
    ParsedFxChain chain;
    EXPECT_EQ(ParseFxChainPayload(payload.data(), payload.size(), &chain), FxChainReadResult::Malformed);
}

TEST(FxChainPayload, AnIndexRecordOfAnyOtherSizeIsRefusedEvenWhenItsGroupStillWalks)
{
    // The first group's 'indx' record resized to n data bytes, the group's and
    // the walk's lengths made to match, so only the record's size is wrong.
    for (std::uint32_t n : {0u, 3u, 5u, 8u}) {
        std::vector<std::uint8_t> payload = WriteFxChainPayload(FxChainSlots{});
        ASSERT_EQ(std::string(payload.begin() + 8, payload.begin() + 12), "xdni");
        std::vector<std::uint8_t> data(n, 0);
        for (std::uint32_t i = 0; i < std::min(n, 4u); ++i)
            data[i] = payload[16 + i];
        payload.erase(payload.begin() + 16, payload.begin() + 20);
        payload.insert(payload.begin() + 16, data.begin(), data.end());
        PutU32(payload, 12, n);
        PutU32(payload, 4, 52 - 4 + n);
        ParsedFxChain chain;
        EXPECT_EQ(ParseFxChainPayload(payload.data(), payload.size(), &chain), FxChainReadResult::Malformed)
            << n << " bytes";
    }
}

TEST(FxChainPayload, UnknownRecordsAreSkippedAndALaterGroupForTheSameSlotFollows)
{
    std::vector<std::uint8_t> payload = WriteFxChainPayload(OnePlugin());
    const std::vector<std::uint8_t> unknown = {'z', 'z', 'z', 'z', 2, 0, 0, 0, 9, 9};
    payload.insert(payload.begin(), unknown.begin(), unknown.end());
    const std::vector<std::uint8_t> again = WriteFxChainPayload(OnePlugin());
    payload.insert(payload.end(), again.begin() + 2 * 60, again.begin() + 2 * 60 + 76 + 28);
    ParsedFxChain chain;
    ASSERT_EQ(ParseFxChainPayload(payload.data(), payload.size(), &chain), FxChainReadResult::Ok);
    ASSERT_EQ(chain.groups.size(), 9u);
    EXPECT_EQ(chain.groups.back().index, 2);
    EXPECT_EQ(chain.groups.back().name, "Gain");
}

} // namespace
