// The program manager: a bank named Default 1..N, the host's state requests
// as XML, and which format a set-request ends up reading.
#include "preset_fixture.h"

#include "builtin/PresetFormatLegacy.h"
#include "builtin/ProgramManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Soup;
using preset_fixture::MakeProgram;

namespace {

class ProgramManagerTest : public ::testing::Test {
protected:
    ProgramManagerTest()
    {
        for (int j = 0; j < defs.GetNumParameters(); ++j) {
            IParameter* parameter = defs.GetParameter(j);
            manager.Defaults().AddParameter(parameter->GetNormalisedValue(), parameter->GetValue());
        }
        manager.ApplyDefaultsToAllPrograms();
    }

    static std::string Text(const juce::MemoryBlock& block) { return block.toString().toStdString(); }

    static int Count(const std::string& text, const std::string& what)
    {
        int count = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    preset_fixture::Defs defs;
    preset_fixture::Owner owner{defs};
    QVTProgramManager manager{owner, defs, 16};
};

} // namespace

TEST_F(ProgramManagerTest, FreshBankStateHoldsSixteenDefaultPrograms)
{
    EXPECT_STREQ(manager.Program(0).GetName(), "Default 1");
    EXPECT_STREQ(manager.Program(15).GetName(), "Default 16");
    EXPECT_FLOAT_EQ(manager.Program(9).GetValueInUnits(0), -6.0f);
    EXPECT_FLOAT_EQ(manager.Program(9).GetValueInUnits(2), 0.25f);

    juce::MemoryBlock bank;
    manager.GetBankState(bank);
    const std::string text = Text(bank);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KavlenTestFX PluginVersion=\"2.10.0\"", 0),
              0u);
    EXPECT_EQ(Count(text, "<ExtraChunks/>"), 16);
    EXPECT_EQ(Count(text, "<Parameter0 Name=\"Gain\" Value=\"-6\"/>"), 16);
    EXPECT_NE(text.find("<Program15 Name=\"Default 16\">"), std::string::npos);

    manager.SetCurrentIndex(5);
    juce::MemoryBlock current;
    manager.GetCurrentProgramState(current);
    EXPECT_NE(Text(current).find("<Program0 Name=\"Default 6\">"), std::string::npos);
    EXPECT_EQ(Text(current).find("<Program1"), std::string::npos);
}

TEST_F(ProgramManagerTest, BankStateRoundTripsIntoAnotherManager)
{
    manager.Program(3).SetName("Narrow");
    manager.Program(3).SetValue(1, 0.9f, 9.0f);
    juce::MemoryBlock bank;
    manager.GetBankState(bank);

    QVTProgramManager other(owner, defs, 16);
    other.Defaults().CopyFrom(manager.Defaults());
    other.ApplyDefaultsToAllPrograms();
    other.SetCurrentIndex(7);
    other.SetBankState(bank.getData(), static_cast<int>(bank.getSize()));
    EXPECT_STREQ(other.Program(3).GetName(), "Narrow");
    EXPECT_FLOAT_EQ(other.Program(3).GetValueInUnits(1), 9.0f);
    EXPECT_FLOAT_EQ(other.Program(3).GetNormalisedValue(1), 0.9f);
    EXPECT_EQ(other.GetCurrentIndex(), 7) << "reading a bank keeps the current program";
}

TEST_F(ProgramManagerTest, ALegacyBlockLoadsWhereNoXmlIs)
{
    QVTPresetFormat_Legacy legacy(defs);
    const GruelProgram old = MakeProgram(defs, "Old one", {12.0f, 5.0f, 1.0f});
    int size = 0;
    const void* block = legacy.WriteProgram(old, &size);
    manager.SetCurrentIndex(2);
    manager.SetCurrentProgramState(block, size);
    EXPECT_STREQ(manager.Program(2).GetName(), "Old one");
    EXPECT_FLOAT_EQ(manager.Program(2).GetValueInUnits(0), 12.0f);
}

TEST_F(ProgramManagerTest, XmlTheEffectRefusesIsNotReadAsLegacyValues)
{
    // Another effect's document, and a bank handed to the current program:
    // as legacy bytes either would overwrite the program with text.
    preset_fixture::Owner eqOwner(defs, "Kavlen EQ");
    QVTProgramManager eq(eqOwner, defs, 16);
    eq.Defaults().CopyFrom(manager.Defaults());
    eq.ApplyDefaultsToAllPrograms();
    eq.Program(0).SetName("EQ program");
    juce::MemoryBlock foreign;
    eq.GetCurrentProgramState(foreign);

    manager.SetCurrentProgramState(foreign.getData(), static_cast<int>(foreign.getSize()));
    EXPECT_STREQ(manager.CurrentProgram().GetName(), "Default 1");
    EXPECT_FLOAT_EQ(manager.CurrentProgram().GetValueInUnits(0), -6.0f);

    manager.Program(0).SetName("First of bank");
    juce::MemoryBlock bank;
    manager.GetBankState(bank);
    manager.SetCurrentIndex(4);
    manager.SetCurrentProgramState(bank.getData(), static_cast<int>(bank.getSize()));
    EXPECT_STREQ(manager.Program(4).GetName(), "First of bank");
    EXPECT_FLOAT_EQ(manager.Program(4).GetValueInUnits(0), -6.0f);
}

// A document the XML format loads ends the search there: read again as a
// legacy block its text would become the name and values. A legacy block
// offered afterwards still falls through to the legacy format.
TEST_F(ProgramManagerTest, AParsedXmlProgramIsNotReadAgainAsLegacyAndLegacyStillFollows)
{
    manager.SetCurrentIndex(3);
    manager.CurrentProgram().SetName("Kept as written");
    manager.CurrentProgram().SetValue(0, defs.GetParameter(0)->ToNormalised(7.5f, false), 7.5f);
    manager.CurrentProgram().SetValue(1, defs.GetParameter(1)->ToNormalised(2.5f, false), 2.5f);
    juce::MemoryBlock xml;
    manager.GetCurrentProgramState(xml);
    ASSERT_GE(xml.getSize(), 288u + 4u * 3u) << "long enough to pass as a legacy block";

    manager.SetCurrentIndex(6);
    manager.SetCurrentProgramState(xml.getData(), static_cast<int>(xml.getSize()));
    EXPECT_STREQ(manager.Program(6).GetName(), "Kept as written");
    EXPECT_FLOAT_EQ(manager.Program(6).GetValueInUnits(0), 7.5f);
    EXPECT_FLOAT_EQ(manager.Program(6).GetValueInUnits(1), 2.5f);
    EXPECT_FLOAT_EQ(manager.Program(6).GetValueInUnits(2), 0.25f);

    QVTPresetFormat_Legacy legacy(defs);
    const GruelProgram old = MakeProgram(defs, "Legacy after XML", {-3.0f, 4.0f, 0.5f});
    int size = 0;
    const void* block = legacy.WriteProgram(old, &size);
    manager.SetCurrentProgramState(block, size);
    EXPECT_STREQ(manager.Program(6).GetName(), "Legacy after XML");
    EXPECT_FLOAT_EQ(manager.Program(6).GetValueInUnits(0), -3.0f);
    EXPECT_FLOAT_EQ(manager.Program(6).GetValueInUnits(1), 4.0f);
}
