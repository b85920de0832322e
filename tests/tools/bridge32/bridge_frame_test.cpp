// The editor frames' and the generic parameter pane's rules on real
// plug-ins in process, with the host's answers to the frames' requests
// scripted per test.
#include "bridgeui/EditorFrame.h"
#include "bridgeui/ParameterPane.h"
#include "bridgeui/PluginCalls.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <map>

namespace {

// The test plug-ins keep their preset folders under the settings folder:
// one of the tests' own.
class SettingsFolder : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1); }

private:
    TempDir folder_;
};
const auto* const settingsFolder = ::testing::AddGlobalTestEnvironment(new SettingsFolder);

intptr_t PluginHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Plugin {
public:
    explicit Plugin(const char* path)
    {
        module_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        auto entry = module_ ? reinterpret_cast<VstPluginEntry>(dlsym(module_, "VSTPluginMain")) : nullptr;
        effect = entry ? entry(&PluginHost) : nullptr;
        if (effect)
            bridge::Dispatch(effect, effOpen);
    }
    ~Plugin()
    {
        if (effect)
            bridge::Dispatch(effect, effClose);
        if (module_)
            dlclose(module_);
    }
    AEffect* effect = nullptr;

private:
    void* module_ = nullptr;
};

struct Request {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    bool operator==(const Request&) const = default;
};

// The host's side of the frames' requests: answers by opcode (and, for the
// side-chain entries, by index), every request kept.
struct Host {
    std::vector<Request> asked;
    std::map<int32_t, intptr_t> answers;
    std::vector<std::string> sideChains;
    bridge::HostRequest request()
    {
        return [this](int32_t opcode, int32_t index, intptr_t value, void* ptr) -> intptr_t {
            asked.push_back({opcode, index, value});
            if (opcode == bridge::kSideChainEntryRequest) {
                if (index < 0 || static_cast<std::size_t>(index) >= sideChains.size())
                    return 0;
                std::strcpy(static_cast<char*>(ptr), sideChains[static_cast<std::size_t>(index)].c_str());
                return 1;
            }
            if (opcode == bridge::kSideChainNameRequest)
                std::strcpy(static_cast<char*>(ptr), "Track 2");
            auto found = answers.find(opcode * 100000 + index);
            if (found == answers.end())
                found = answers.find(opcode * 100000);
            return found == answers.end() ? 0 : found->second;
        };
    }
    void Answer(int32_t opcode, intptr_t result, int32_t index = 0) { answers[opcode * 100000 + index] = result; }
};

int32_t Current(AEffect* effect) { return static_cast<int32_t>(bridge::Dispatch(effect, effGetProgram)); }

TEST(BridgeFrameLayout, KindsSizesAndToolBarStrips)
{
    EXPECT_EQ(bridge::ChooseFrameKind(effFlagsIsSynth | effFlagsHasEditor, true), bridge::FrameKind::kInstrument);
    EXPECT_EQ(bridge::ChooseFrameKind(effFlagsHasEditor, true), bridge::FrameKind::kModalEffect);
    EXPECT_EQ(bridge::ChooseFrameKind(0, false), bridge::FrameKind::kEffect);

    const bridge::WindowMetrics metrics{4, 4, 23};
    bridge::Size pane{};
    const struct {
        const char* what;
        bridge::FrameKind kind;
        bool hasEditor;
        int w, h;
        bridge::Size outer, pane;
    } fits[] = {
        {"generic pane", bridge::FrameKind::kEffect, false, 0, 0, {475, 32 + 73 + 8 + 23}, {467, 73}},
        {"editor narrower than the tool bar", bridge::FrameKind::kEffect, true, 200, 100, {475, 8 + 23 + 32 + 100},
         {200, 100}},
        {"instrument tool bar", bridge::FrameKind::kInstrument, true, 200, 100, {352, 163}, {200, 100}},
        {"wide editor", bridge::FrameKind::kModalEffect, true, 800, 300, {808, 363}, {800, 300}},
        {"no editor rectangle", bridge::FrameKind::kEffect, true, -1, -1, {475, 136}, {467, 73}},
    };
    for (const auto& f : fits) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(bridge::FitToEditor(f.kind, f.hasEditor, f.w, f.h, metrics, &pane), f.outer);
        EXPECT_EQ(pane, f.pane);
    }

    // Wider than its bitmap, the effect tool bar goes on in 8-pixel strips
    // from 5 pixels before the bitmap's edge, and ends with its last piece.
    using bridge::Blit;
    EXPECT_EQ(bridge::ToolBarBlits(bridge::FrameKind::kEffect, 467), (std::vector<Blit>{{0, 0, 467}}));
    EXPECT_EQ(bridge::ToolBarBlits(bridge::FrameKind::kEffect, 485),
              (std::vector<Blit>{{0, 0, 467}, {453, 462, 8}, {453, 470, 8}, {453, 478, 2}, {453, 480, 5}}));
    EXPECT_EQ(bridge::ToolBarBlits(bridge::FrameKind::kInstrument, 400),
              (std::vector<Blit>{{0, 0, 344}, {186, 330, 25}, {186, 355, 25}, {186, 380, 14}, {338, 394, 6}}));

    for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {"Lead.old", "Lead"}, {"C:\\banks\\Pad.v2.fxp", "Pad.v2"}, {"a/b/Bass", "Bass"}, {"Plain", "Plain"}})
        EXPECT_EQ(bridge::ShownProgramName(name), shown) << name;

    EXPECT_TRUE(bridge::IsOwnerWindowTitle("DummyFor32Editor1 ", 1));
    EXPECT_FALSE(bridge::IsOwnerWindowTitle("DummyFor32Editor12 ", 1));
    EXPECT_FALSE(bridge::IsOwnerWindowTitle("DummyFor32Editor1", 1));

    const std::vector<bridge::BarButton> modal = bridge::BarButtonsOf(bridge::FrameKind::kModalEffect, 0x56785074);
    ASSERT_EQ(modal.size(), 10u);
    EXPECT_FALSE(modal[4].enabled) << "PLAY is greyed for 'VxPt'";
    EXPECT_EQ(modal[4].disabledBitmap, 1014);
    EXPECT_TRUE(bridge::BarButtonsOf(bridge::FrameKind::kModalEffect, 1)[4].enabled);
    EXPECT_EQ(modal[6].state, 1) << "the on/off switch starts on";
}

TEST(BridgeFrame, ProgramsStepWithinTheirRangeAndRenamesReachThePlugin)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    AEffect* effect = gain.effect;
    ASSERT_GE(effect->numPrograms, 3);
    Host host;
    bridge::EditorFrame frame(bridge::FrameKind::kEffect, effect, host.request());
    frame.OnBarButton(124, 0);
    EXPECT_EQ(Current(effect), 0) << "previous on program 0 stays there";
    for (int32_t i = 0; i < effect->numPrograms + 2; ++i)
        frame.OnBarButton(125, 0);
    EXPECT_EQ(Current(effect), effect->numPrograms - 1) << "next on the last stays there";

    EXPECT_TRUE(frame.SelectProgramCommand(31001));
    EXPECT_EQ(Current(effect), 1);
    EXPECT_FALSE(frame.SelectProgramCommand(31000 + effect->numPrograms));
    const std::vector<bridge::MenuItem> menu = frame.ProgramMenu();
    ASSERT_EQ(menu.size(), static_cast<std::size_t>(effect->numPrograms));
    EXPECT_TRUE(menu[1].checked);
    EXPECT_FALSE(menu[0].checked);
    EXPECT_EQ(menu[2].id, 31002);

    frame.ApplyRename("Lead.old");
    EXPECT_EQ(frame.programName(), "Lead.old");
    EXPECT_EQ(frame.shownName(), "Lead");
    EXPECT_EQ(frame.ProgramMenu()[1].text, "Lead.old");
    EXPECT_TRUE(host.asked.empty()) << "programs are the plug-in's business";
}

TEST(BridgeFrame, TheTimerKeepsTheFrameBehindItsOwnerExceptWhileEditing)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    bridge::EditorFrame frame(bridge::FrameKind::kInstrument, gain.effect, Host().request());
    EXPECT_TRUE(frame.Tick(true));
    EXPECT_FALSE(frame.Tick(false));
    frame.SetEditing(true);
    EXPECT_FALSE(frame.Tick(true));
    frame.SetEditing(false);
    EXPECT_TRUE(frame.Tick(true));

    // A rename from elsewhere shows on the eleventh tick, then every tenth.
    bridge::EditorFrame fresh(bridge::FrameKind::kEffect, gain.effect, Host().request());
    bridge::RenameProgram(gain.effect, Current(gain.effect), "Renamed");
    for (int i = 0; i < 10; ++i)
        fresh.Tick(true);
    EXPECT_NE(fresh.programName(), "Renamed");
    fresh.Tick(true);
    EXPECT_EQ(fresh.programName(), "Renamed");
    bridge::RenameProgram(gain.effect, Current(gain.effect), "Again");
    for (int i = 0; i < 9; ++i)
        fresh.Tick(true);
    EXPECT_EQ(fresh.programName(), "Renamed");
    fresh.Tick(true);
    EXPECT_EQ(fresh.programName(), "Again");

    bridge::EditorFrame modal(bridge::FrameKind::kModalEffect, gain.effect, Host().request());
    bridge::RenameProgram(gain.effect, Current(gain.effect), "Modal");
    EXPECT_FALSE(modal.Tick(true)) << "the modal frame keeps no owner";
    EXPECT_EQ(modal.programName(), "Modal");
}

TEST(BridgeFrame, EffectFrameButtonsSideChainAndKeysGoToTheHost)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    AEffect* effect = gain.effect;
    Host host;
    {
        bridge::EditorFrame frame(bridge::FrameKind::kEffect, effect, host.request());
        EXPECT_FALSE(frame.sideChainCapable()) << "two inputs";
        EXPECT_TRUE(frame.SideChainMenu().empty());
    }
    effect->numInputs = 4; // as a plug-in with a side-chain input reports it
    bridge::EditorOpen = true;
    bridge::EditorFrame frame(bridge::FrameKind::kEffect, effect, host.request());
    ASSERT_TRUE(frame.sideChainCapable());
    bridge::SelectProgram(effect, 2);
    EXPECT_EQ(frame.OnBarButton(122, 1), bridge::kLoadBankButton);
    frame.OnBarButton(126, 1);
    frame.OnBarButton(127, 1);

    host.sideChains = {"Track 1", "Track 2"};
    host.Answer(bridge::kSideChainSelectedRequest, 1);
    host.Answer(bridge::kSideChainEnabledRequest, 1, 31701);
    host.Answer(bridge::kSideChainMarkedRequest, 1, 31701);
    const std::vector<bridge::MenuItem> menu = frame.SideChainMenu();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].text, "None");
    EXPECT_FALSE(menu[0].checked) << "a source is selected";
    EXPECT_EQ(menu[1].id, 0);
    EXPECT_EQ(menu[2].text, "Track 1");
    EXPECT_TRUE(menu[2].checked);
    EXPECT_EQ(menu[3].id, 31702);
    EXPECT_TRUE(menu[3].greyed);
    EXPECT_TRUE(frame.SideChainEnabled(bridge::kSideChainNone));
    EXPECT_FALSE(frame.SideChainEnabled(31702));
    EXPECT_EQ(frame.SideChainSource(), "Track 2");

    host.asked.clear();
    frame.ChooseSideChain(31701);
    frame.ForwardKey({1, 0x100, 'A', 0, 0, 0, 0});
    frame.ForwardKey({1, 0x200, 0, 0, 0, 0, 0}); // a mouse message stays
    EXPECT_TRUE(frame.CloseBoxCloses());
    EXPECT_FALSE(bridge::EditorOpen);
    frame.Destroyed();
    EXPECT_EQ(host.asked, (std::vector<Request>{{10007, 31701, 0}, {10060, 0, 0}, {10010, 0, 0}}));
}

TEST(BridgeFrame, SideChainEntriesEndWithTheHandledIds)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    gain.effect->numInputs = 4;
    Host host;
    host.sideChains.assign(5000, "Bus");
    bridge::EditorFrame frame(bridge::FrameKind::kEffect, gain.effect, host.request());
    const std::vector<bridge::MenuItem> menu = frame.SideChainMenu();
    EXPECT_EQ(menu.back().id, bridge::kLastSideChainCommand);
}

TEST(BridgeFrame, AProgramMenuStopsBeforeTheSideChainIds)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    gain.effect->numPrograms = 800; // as a plug-in with that many reports it
    bridge::EditorFrame frame(bridge::FrameKind::kEffect, gain.effect, Host().request());
    const std::vector<bridge::MenuItem> menu = frame.ProgramMenu();
    ASSERT_EQ(menu.size(), 501u);
    EXPECT_EQ(menu.back().id, bridge::kLastProgramCommand);
    EXPECT_FALSE(frame.SelectProgramCommand(bridge::kSideChainNone));
}

TEST(BridgeFrame, ModalFrameAsksTheHostBeforeItEnds)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    Host host;
    bridge::EditorFrame frame(bridge::FrameKind::kModalEffect, gain.effect, host.request());
    EXPECT_FALSE(frame.CloseBoxCloses());
    frame.OnBarButton(124, 1); // PLAY
    frame.OnBarButton(126, 0); // switched off: its state word is 0
    frame.OnBarButton(127, 0); // CLOSE
    host.Answer(bridge::kOkRequest, 1, 1);
    frame.OnBarButton(125, 0); // OK refused
    EXPECT_FALSE(frame.destroyNow());
    EXPECT_EQ(host.asked, (std::vector<Request>{{10030, 0, 0}, {10020, 0, 0}, {10021, 0, 1}, {10030, 0, 0}, {10022, 1, 0}}));

    host.asked.clear();
    host.Answer(bridge::kOkRequest, 0, 1);
    bridge::EditorOpen = true;
    frame.OnBarButton(125, 0);
    EXPECT_TRUE(frame.destroyNow());
    EXPECT_FALSE(bridge::EditorOpen);
    frame.Destroyed();
    EXPECT_EQ(host.asked, (std::vector<Request>{{10022, 1, 0}, {10023, 0, 1}})) << "no 10010 after OK";

    Host other;
    bridge::EditorFrame closed(bridge::FrameKind::kModalEffect, gain.effect, other.request());
    closed.Destroyed();
    EXPECT_EQ(other.asked, (std::vector<Request>{{10010, 1, 0}}));
}

TEST(BridgeParameterPane, TheKnobSetsTheChosenParameterAndShowsWhatThePluginMadeOfIt)
{
    Plugin gain(QA_GAIN_MODULE);
    ASSERT_NE(gain.effect, nullptr);
    AEffect* effect = gain.effect;
    bridge::ParameterPane pane(effect);
    ASSERT_EQ(pane.names(), (std::vector<std::string>{"ON/OFF", "Gain"}));
    EXPECT_EQ(pane.parameterName(), "ON/OFF");
    EXPECT_EQ(pane.displayText().back(), ' ') << "an empty label leaves the blank";
    EXPECT_TRUE(pane.ListOpensAt(30, 40));
    EXPECT_FALSE(pane.ListOpensAt(300, 40));

    pane.Choose(1);
    EXPECT_EQ(pane.parameterName(), "Gain");
    bridge::BitmapKnob& knob = pane.knob();
    // Fully clockwise and fully anti-clockwise: 1.0 and 0.0.
    knob.LeftButtonDown(20, 27);
    knob.LeftButtonUp(20, 27);
    EXPECT_EQ(effect->getParameter(effect, 1), 1.0f);
    EXPECT_EQ(knob.value(), 65536);
    const std::string top = pane.displayText();
    EXPECT_EQ(top.substr(top.size() - 3), " dB");
    knob.LeftButtonDown(8, 27);
    knob.LeftButtonUp(8, 27);
    EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
    EXPECT_NE(pane.displayText(), top);

    // Each arrow key adds a tenth (6553 in 16.16).
    knob.KeyDown(bridge::BitmapKnob::kUp, false);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 6553.0f / 65536.0f);
    knob.KeyDown(bridge::BitmapKnob::kLeft, false);
    knob.KeyDown(bridge::BitmapKnob::kLeft, false);
    EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);

    // A change from the plug-in's side shows at the next refresh.
    effect->setParameter(effect, 1, 0.5f);
    pane.Refresh();
    EXPECT_EQ(knob.value(), 32768);

    // The switch parameter: the knob follows the plug-in's own value.
    pane.Choose(0);
    knob.SetPos(20000, true);
    EXPECT_EQ(knob.value(), static_cast<int32_t>(effect->getParameter(effect, 0) * 65536.0f));
}

} // namespace
