// The XML preset document: its exact text, round trips, and the refusals
// that leave programs as they were.
#include "preset_fixture.h"

#include "builtin/PresetFormatXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Soup;
using preset_fixture::MakeProgram;

namespace {

class XmlPreset : public ::testing::Test {
protected:
    preset_fixture::Defs defs;
    preset_fixture::Owner owner{defs};
    QVTPresetFormat_XML format{owner};

    std::string Write(std::initializer_list<GruelProgram*> programs)
    {
        std::vector<IKavlenPluginState*> list(programs.begin(), programs.end());
        int size = -1;
        const void* text = format.WritePrograms(list.data(), static_cast<int>(list.size()), &size);
        return text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
    }

    int Read(const std::string& text, std::vector<GruelProgram>& programs, int* completed)
    {
        std::vector<IKavlenPluginState*> list;
        for (GruelProgram& program : programs)
            list.push_back(&program);
        return format.ReadPrograms(text.data(), static_cast<int>(text.size()), list.data(),
                                   static_cast<int>(list.size()), completed);
    }
};

class CountingXml : public QVTPresetFormat_XML {
public:
    using QVTPresetFormat_XML::QVTPresetFormat_XML;
    bool AskUser(const char* title, const char* text) override
    {
        ++asked;
        lastTitle = title;
        lastText = text;
        return answer;
    }
    int asked = 0;
    bool answer = true;
    std::string lastTitle;
    std::string lastText;
};

std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

const char kOneProgram[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                           "<KavlenTestFX PluginVersion=\"2.10.0\" PresetVersion=\"1\">\r\n"
                           "  <Program0 Name=\"Default 1\">\r\n"
                           "    <Parameters>\r\n"
                           "      <Parameter0 Name=\"Gain\" Value=\"-6\"/>\r\n"
                           "      <Parameter1 Name=\"Time\" Value=\"1.5\"/>\r\n"
                           "      <Parameter2 Name=\"Amount\" Value=\"0.10000000149011611938\"/>\r\n"
                           "    </Parameters>\r\n"
                           "    <ExtraChunks/>\r\n"
                           "  </Program0>\r\n"
                           "</KavlenTestFX>\r\n";

} // namespace

TEST_F(XmlPreset, OneProgramIsWrittenAsTheDocumentTheHostStores)
{
    GruelProgram program = MakeProgram(defs, "Default 1", {-6.0f, 1.5f, 0.1f});
    int size = 0;
    const void* text = format.WriteProgram(program, &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)), kOneProgram);

    GruelProgram* missing[] = {&program, nullptr};
    EXPECT_EQ(format.WritePrograms(reinterpret_cast<IKavlenPluginState* const*>(missing), 2, &size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(XmlPreset, BankRoundTripKeepsEveryFloatAndNonAsciiNames)
{
    GruelProgram a = MakeProgram(defs, "Hall\xC3\xA9 \xE3\x83\x9B\xE3\x83\xBC\xE3\x83\xAB", {0.7f, 1e-5f, 0.1f});
    GruelProgram b = MakeProgram(defs, "Second <&\"> one", {-23.999998f, 9.999999f, 0.333333343f});
    const std::string text = Write({&a, &b});
    EXPECT_NE(text.find("Value=\"0.69999998807907104492\""), std::string::npos);
    EXPECT_NE(text.find("Value=\"9.9999997473787516356e-06\""), std::string::npos);

    std::vector<GruelProgram> loaded{MakeProgram(defs, "x", {0, 0, 0}), MakeProgram(defs, "y", {0, 0, 0})};
    int completed = -1;
    ASSERT_EQ(Read(text, loaded, &completed), kPresetLoaded);
    EXPECT_EQ(completed, 2);
    const GruelProgram* written[] = {&a, &b};
    for (int p = 0; p < 2; ++p) {
        EXPECT_STREQ(loaded[p].GetName(), written[p]->GetName());
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(Bits(loaded[p].GetValueInUnits(j)), Bits(written[p]->GetValueInUnits(j))) << p << "/" << j;
            EXPECT_FLOAT_EQ(loaded[p].GetNormalisedValue(j), written[p]->GetNormalisedValue(j));
        }
    }
}

TEST_F(XmlPreset, TagsMatchInAnyCaseAndBadValuesReadAsZero)
{
    const std::string text = "<kavlentestfx PluginVersion=\"9\" PresetVersion=\"1\"><PROGRAM0 Name=\"Low\">"
                             "<parameters><parameter0 Name=\"\" Value=\"12\"/><Parameter1 Name=\"\" Value=\"soon\"/>"
                             "<PARAMETER2 Name=\"\" Value=\"0.5\"/></parameters></PROGRAM0></kavlentestfx>";
    std::vector<GruelProgram> loaded{MakeProgram(defs, "x", {1, 1, 1})};
    int completed = 0;
    ASSERT_EQ(Read(text, loaded, &completed), kPresetLoaded);
    EXPECT_STREQ(loaded[0].GetName(), "Low");
    EXPECT_EQ(loaded[0].GetValueInUnits(0), 12.0f);
    EXPECT_FLOAT_EQ(loaded[0].GetNormalisedValue(0), 0.75f);
    EXPECT_EQ(loaded[0].GetValueInUnits(1), 0.0f) << "a value that is not a number";
    EXPECT_EQ(format.StoredPluginVersion(), "9");
}

TEST_F(XmlPreset, RefusedDocumentsReportWhyAndKeepUnreadPrograms)
{
    const std::string good0 = "<Program0 Name=\"A\"><Parameters><Parameter0 Name=\"\" Value=\"3\"/>"
                              "<Parameter1 Name=\"\" Value=\"4\"/><Parameter2 Name=\"\" Value=\"0.5\"/></Parameters>"
                              "</Program0>";
    const auto doc = [](const std::string& root, const std::string& body) {
        return "<" + root + " PluginVersion=\"2.10.0\" PresetVersion=\"1\">" + body + "</" + root + ">";
    };
    const auto renumbered = [](std::string element, int index) {
        for (auto at = element.find("Program0"); at != std::string::npos; at = element.find("Program0"))
            element.replace(at, 8, "Program" + std::to_string(index));
        return element;
    };
    struct Case {
        const char* what;
        std::string text;
        int result;
        int completed;
    };
    const Case cases[] = {
        {"not XML", "\xFF\xFF\xFF\xFF", kPresetForeign, 0},
        {"plain text", "Gain -6, Time 1.5", kPresetForeign, 0},
        {"instruction inside an element", "<KavlenTestFX PluginVersion=\"1\" PresetVersion=\"1\"><?\?>.</KavlenTestFX>",
         kPresetForeign, 0},
        {"document type", "<!DOCTYPE x [<!ENTITY a \"<b/>\">]><KavlenTestFX/>", kPresetForeign, 0},
        {"reference cut short", "<N>~&#X", kPresetForeign, 0},
        {"reference without its end", "<KavlenTestFX PluginVersion=\"1 &amp\" PresetVersion=\"1\"/>", kPresetForeign, 0},
        {"broken UTF-8", "<KavlenTestFX PluginVersion=\"\xF6\xDF\" PresetVersion=\"1\"/>", kPresetForeign, 0},
        {"no PresetVersion", "<KavlenTestFX PluginVersion=\"1\"/>", kPresetInvalid, 0},
        {"attribute case", "<KavlenTestFX pluginversion=\"1\" PresetVersion=\"1\"/>", kPresetInvalid, 0},
        {"another effect", doc("KavlenEQ", good0), kPresetOtherEffect, 0},
        {"a parameter too few",
         doc("KavlenTestFX", good0 + "<Program1 Name=\"B\"><Parameters><Parameter0 Name=\"\" Value=\"1\"/>"
                                     "<Parameter1 Name=\"\" Value=\"1\"/></Parameters></Program1>"),
         kPresetInvalid, 1},
        {"parameter out of order",
         doc("KavlenTestFX", "<Program0 Name=\"A\"><Parameters><Parameter1 Name=\"\" Value=\"3\"/>"
                             "<Parameter0 Name=\"\" Value=\"4\"/><Parameter2 Name=\"\" Value=\"0.5\"/>"
                             "</Parameters></Program0>"),
         kPresetInvalid, 0},
        {"program without a name", doc("KavlenTestFX", "<Program0><Parameters/></Program0>"), kPresetInvalid, 0},
        {"infinite value",
         doc("KavlenTestFX", "<Program0 Name=\"A\"><Parameters><Parameter0 Name=\"\" Value=\"inf\"/>"
                             "<Parameter1 Name=\"\" Value=\"1\"/><Parameter2 Name=\"\" Value=\"1e999\"/>"
                             "</Parameters></Program0>"),
         kPresetInvalid, 0},
        {"more programs than slots", doc("KavlenTestFX", good0 + renumbered(good0, 1) + renumbered(good0, 2)),
         kPresetNoPrograms, 2},
        {"empty", "", kPresetNoData, 0},
    };
    for (const Case& c : cases) {
        std::vector<GruelProgram> loaded{MakeProgram(defs, "x", {1, 1, 1}), MakeProgram(defs, "y", {2, 2, 2})};
        int completed = -1;
        EXPECT_EQ(Read(c.text, loaded, &completed), c.result) << c.what;
        EXPECT_EQ(completed, c.completed) << c.what;
        if (c.completed == 0) {
            EXPECT_STREQ(loaded[0].GetName(), "x") << c.what;
            EXPECT_EQ(loaded[0].GetValueInUnits(0), 1.0f) << c.what;
        } else {
            EXPECT_STREQ(loaded[0].GetName(), "A") << c.what;
        }
        EXPECT_STREQ(loaded[1].GetName(), c.completed == 2 ? "A" : "y") << c.what;
    }
    int completed = -1;
    EXPECT_EQ(format.ReadPrograms(kOneProgram, sizeof kOneProgram, nullptr, 0, &completed), kPresetNoPrograms);
    EXPECT_EQ(completed, 0);
}

TEST_F(XmlPreset, ANewerPresetVersionIsAskedAboutOnceAndLoadsOnYes)
{
    std::string newer = kOneProgram;
    newer.replace(newer.find("PresetVersion=\"1\""), 17, "PresetVersion=\"2\"");

    CountingXml asking(owner);
    asking.answer = false;
    GruelProgram target = MakeProgram(defs, "kept", {0, 0, 0});
    EXPECT_EQ(asking.ReadProgram(newer.data(), static_cast<int>(newer.size()), &target), kPresetNewerDeclined);
    EXPECT_STREQ(target.GetName(), "kept");
    EXPECT_EQ(asking.lastTitle, "Warning");
    EXPECT_EQ(asking.lastText.rfind("The preset you are loading was created using a newer version of this plugin.\n", 0),
              0u);

    asking.answer = true;
    EXPECT_EQ(asking.ReadProgram(newer.data(), static_cast<int>(newer.size()), &target), kPresetLoaded);
    EXPECT_EQ(asking.ReadProgram(newer.data(), static_cast<int>(newer.size()), &target), kPresetLoaded);
    EXPECT_EQ(asking.asked, 2) << "asked again after a no, never after a yes";
    EXPECT_EQ(asking.StoredPresetVersion(), 2);
    EXPECT_STREQ(target.GetName(), "Default 1");

    EXPECT_EQ(format.ReadProgram(newer.data(), static_cast<int>(newer.size()), &target), kPresetLoaded)
        << "the built-in hook answers yes";
}

TEST(PresetRootTag, DropsTheCharactersATagCannotHold)
{
    EXPECT_EQ(PresetRootTag("Kavlen DeNoiser"), "KavlenDeNoiser");
    EXPECT_EQ(PresetRootTag(" <A/&(b){c}> "), "Abc");
}
