// The VST 2 face of the handle: its parameter rows, texts, properties,
// programs, bypass and can-do answers.
#include "Vst3Fixture.h"

#include <cstring>

using namespace Steinberg;

namespace {

std::string Text(VSTHandle& handle, int32_t opcode, int32_t index)
{
    char text[65] = "unset";
    handle.dispatcher(opcode, index, 0, text, 0);
    return text;
}

enum Row { kGainRow, kModeRow, kProgramRow, kPanRow };

} // namespace

TEST_F(Vst3Test, RowsAreTheAutomatableAndProgramParametersInTheirOrder)
{
    auto handle = Open();
    ASSERT_EQ(opened, 1);
    // Bypass and the read-only meter get no row.
    ASSERT_EQ(handle->parameterCount(), 4);
    EXPECT_EQ(handle->effect()->numParams, 4);
    EXPECT_EQ(Text(*handle, effGetParamName, kGainRow), "Main\\Gain");
    EXPECT_EQ(Text(*handle, effGetParamName, kModeRow), "Voice\\Filter\\Mode");
    EXPECT_EQ(Text(*handle, effGetParamName, kProgramRow), "Main\\Program");
    EXPECT_EQ(Text(*handle, effGetParamLabel, kGainRow), "dB");
    EXPECT_EQ(Text(*handle, effGetParamName, 4), "");
    EXPECT_EQ(Text(*handle, effGetProgramName, 0), "");
}

TEST_F(Vst3Test, NormalisedValuesGoBothWaysAndTheDisplayShowsAPendingValue)
{
    auto handle = Open();
    EXPECT_FLOAT_EQ(handle->GetParameter(kGainRow), 0.5f);
    handle->SetParameter(kGainRow, 0.25f);
    // Before the controller hears of it, the display already shows it.
    EXPECT_FLOAT_EQ(handle->GetParameter(kGainRow), 0.5f);
    EXPECT_EQ(Text(*handle, effGetParamDisplay, kGainRow), "0.2500");
    handle->onTimer();
    EXPECT_FLOAT_EQ(handle->GetParameter(kGainRow), 0.25f);
    EXPECT_FLOAT_EQ(handle->effect()->getParameter(handle->effect(), kGainRow), 0.25f);
    EXPECT_EQ(handle->GetParameter(99), 0.0f);
}

TEST_F(Vst3Test, PropertiesFollowTheStepCount)
{
    auto handle = Open();
    struct Case {
        int32_t row;
        int32_t flags;
        const char* label;
        const char* shortLabel;
        int32_t max; // the plain value of 1.0: these parameters keep plain and normalised alike
    } cases[] = {
        {kGainRow, kVstParameterUsesIntegerMinMax | kVstParameterCanRamp, "Gain", "Gn", 1},
        {kModeRow, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep, "Mode", "", 1},
        {kProgramRow, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep, "Program", "", 1},
    };
    for (const Case& c : cases) {
        VstParameterProperties properties{};
        ASSERT_EQ(handle->dispatcher(effGetParameterProperties, c.row, 0, &properties, 0), 1) << c.label;
        EXPECT_EQ(properties.flags, c.flags) << c.label;
        EXPECT_STREQ(properties.label, c.label);
        EXPECT_STREQ(properties.shortLabel, c.shortLabel);
        EXPECT_EQ(properties.minInteger, 0);
        EXPECT_EQ(properties.maxInteger, c.max) << c.label;
        EXPECT_EQ(handle->dispatcher(effCanBeAutomated, c.row, 0, nullptr, 0), 1);
    }
    VstParameterProperties none{};
    EXPECT_EQ(handle->dispatcher(effGetParameterProperties, 4, 0, &none, 0), 0);
}

TEST_F(Vst3Test, ProgramsComeFromTheRootUnitsProgramList)
{
    auto handle = Open();
    EXPECT_EQ(handle->programCount(), 4);
    EXPECT_EQ(handle->effect()->numPrograms, 4);
    const char* names[] = {"Init", "Soft", "Loud", "Mute"};
    for (int32_t i = 0; i < 4; ++i) {
        char name[65] = {};
        EXPECT_EQ(handle->dispatcher(effGetProgramNameIndexed, i, 0, name, 0), 1);
        EXPECT_STREQ(name, names[i]);
    }
    char name[65] = "x";
    EXPECT_EQ(handle->dispatcher(effGetProgramNameIndexed, 4, 0, name, 0), 0);

    handle->dispatcher(effSetProgram, 0, 3, nullptr, 0);
    EXPECT_EQ(handle->dispatcher(effGetProgram, 0, 0, nullptr, 0), 3);
    handle->onTimer();
    EXPECT_DOUBLE_EQ(handle->controller()->getParamNormalized(testgain3::kProgram), 1.0);
    // Not below the program count, or above the step count: ignored.
    handle->dispatcher(effSetProgram, 0, 4, nullptr, 0);
    handle->SetProgram(4, 0);
    EXPECT_EQ(handle->GetProgram(), 3);
}

TEST_F(Vst3Test, CanDoAnswersFromTheBusesAndParameters)
{
    auto handle = Open();
    struct Case {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"BYPASS", 1},          {"receiveVstMidiEvent", 1}, {"sendVstMidiEvent", 1}, {"receiveVstEvents", -1},
        {"sendVstEvents", -1},  {"offline", -1},            {"receiveVstTimeInfo", 1}, {"midiProgramNames", -1},
        {"somethingElse", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handle->dispatcher(effCanDo, 0, 0, const_cast<char*>(c.text), 0), c.answer) << c.text;
}

TEST_F(Vst3Test, EditsFromTheViewReachTheProcessorAndReportOnlyAutomatableOnes)
{
    auto handle = Open();
    ASSERT_EQ(handle->performEdit(testgain3::kGain, 0.75), kResultOk);
    ASSERT_EQ(handle->performEdit(testgain3::kMeter, 0.5), kResultOk);
    ASSERT_EQ(CountReports(audioMasterAutomate), 1);
    for (const HostReport& r : HostReports())
        if (r.opcode == audioMasterAutomate) {
            EXPECT_EQ(r.index, kGainRow);
            EXPECT_FLOAT_EQ(r.opt, 0.75f);
        }
    const int displays = CountReports(audioMasterUpdateDisplay);
    handle->endEdit(testgain3::kGain);
    EXPECT_EQ(CountReports(audioMasterUpdateDisplay), displays + 1);
    EXPECT_EQ(CountReports(audioMasterEndEdit), 1);
    // No kReloadComponent handling: nothing to answer for it alone.
    EXPECT_EQ(handle->restartComponent(Vst::kReloadComponent), kResultFalse);
    EXPECT_EQ(handle->restartComponent(Vst::kParamValuesChanged), kResultOk);
}
