// The channel mixer in the running program on the null devices: shown and
// hidden by its command and its close button, strips driven by the mouse and
// by typed values down to the engine's faders, automation written from the
// output fader, insert slots filled from the popup, chains saved and stepped
// through, and the window rendered in English and Japanese.
#include "AppFixture.h"
#include "ScriptedDialog.h"

#include "VxWaveCore/FaderPan.h"
#include "document/AutomationPlayer.h"
#include "editor/MixerStateLink.h"
#include "editorwindow/WaveEditorFrame.h"
#include "mixer/HostMixerState.h"
#include "mixerwindow/FxChainFolder.h"
#include "mixerwindow/InsertMenuItems.h"
#include "mixerwindow/MixerFrame.h"
#include "pluginhost/PluginHost.h"
#include "shell/WorkFolder.h"
#include "transportbar/TransportBar.h"
#include "win32/nulldevice.h"

#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "resource_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

namespace {

// One unit frame through a fader object.
std::pair<float, float> Through(CFaderPan* fader)
{
    float frame[2] = {1.0f, 1.0f};
    fader->process(frame, frame);
    return {frame[0], frame[1]};
}

// The test gain plug-in as the plug-in list holds it.
PluginListEntry TestGainEntry()
{
    PluginListEntry gain;
    gain.name = "Gain";
    gain.path = QA_GAIN_MODULE;
    gain.kind = 0;
    return gain;
}

class MixerWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterWaveEditorFrame();
        RegisterTransportBar();
        RegisterHostMixerState([] { return IsPlayerBusy() != FALSE; });
        RegisterMixerWindow();
        NullDevice_Reset();
        source = files_.path() + "/tone.wav";
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + source + "' synth 4 sine 440 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "sox is not installed";
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetWaveEditorMaker(nullptr);
        SetMixerWindowMaker(nullptr);
        GetAutomationPlayer().writeEnabled.store(0);
        wpGetFaderPan()->SetFader(1.0f);
        wpGetFaderPan()->SetPan(0.5f);
        wpGetInputFaderPan()->SetFader(1.0f);
        wpGetInputFaderPan()->SetPan(0.5f);
        NullDevice_Reset();
    }

    CQVTWaveEditFrame* StartWith(const std::string& path)
    {
        if (!Start({path}))
            return nullptr;
        winui::PumpPendingMessages();
        mixer = dynamic_cast<CQVTAudioChMixerFrame*>(GetMainFrame()->GetMixerWindow());
        if (mixer)
            mixer->SetChainFolder(PrepareFxChainFolder(documents_.path()));
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    CQVTAudioChMixerChild90& Client() { return mixer->Client(); }
    CQVTAudioMixerUnit& Output() { return *Client().Strip(0); }
    CQVTAudioMixerUnit& Input() { return *Client().Strip(1); }

    void Press(CPoint at) { Client().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    void Move(CPoint at) { Client().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    void Release(CPoint at) { Client().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); }
    void Click(CPoint at)
    {
        Press(at);
        Release(at);
        winui::PumpPendingMessages();
    }

    TempDir documents_;
    std::string source;
    CQVTAudioChMixerFrame* mixer = nullptr;
};

TEST_F(MixerWindowTest, TheMixerCommandAndTheCloseButtonShowAndHideItAndTheBarsSwitchFollows)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    EXPECT_FALSE(mixer->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, IDM_VIEW_MIXER, 0);
    EXPECT_TRUE(mixer->IsWindowVisible());
    CRect client;
    mixer->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(212, 455)) << "the strips fill the frame";
    CQVTTransportBar* bar = GetTransportBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetEffectSelector().IsMixerSwitchOn());
    mixer->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(mixer->IsWindowVisible());
    EXPECT_FALSE(bar->GetEffectSelector().IsMixerSwitchOn());
    frame->ToggleMixer();
    EXPECT_TRUE(mixer->IsWindowVisible());
}

TEST_F(MixerWindowTest, FadersAndPansReachTheEngineByMouseAndByTypedValues)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    GetMainFrame()->ShowMixer(TRUE);
    // A press on the output track's top stop (16 below the track's top at 248).
    const CPoint top(54, 248 + 16);
    Press(top);
    Release(top);
    EXPECT_FLOAT_EQ(Output().GetControlValue(kFaderId), 2.0f);
    EXPECT_FLOAT_EQ(Through(wpGetFaderPan()).first, 2.0f);
    // Dragged below the bottom stop: silence.
    Press(top);
    Move(CPoint(54, 248 + 184));
    Release(CPoint(54, 248 + 184));
    EXPECT_FLOAT_EQ(Through(wpGetFaderPan()).first, 0.0f);
    EXPECT_FLOAT_EQ(Through(wpGetInputFaderPan()).first, 1.0f) << "the input strip is another fader";

    struct Typed {
        int strip;
        CPoint box;
        const char* text;
        float value;
    } cases[] = {
        {0, {70, 232}, "60", 2.0f},             // 6 dB
        {0, {70, 232}, "100", 2.0f},            // limited at 2.0
        {0, {70, 232}, "-600", 0.0009765625f},  // 2^-10
        {1, {106 + 70, 232}, "-60", 0.5f},      // the input fader, -6 dB
        {0, {70, 216}, "1500", 1.0f},           // pan limited at +100 %
        {0, {70, 216}, "-50", 0.475f},
    };
    for (const Typed& c : cases) {
        Click(c.box);
        CQVTFloatEditWnd& popup = Client().ValuePopup();
        ASSERT_TRUE(popup.IsWindowVisible()) << c.text;
        popup.GetEdit().SetWindowText(c.text);
        Client().SendMessage(UWM_EDIT_ENTER, 0, 0);
        const bool pan = c.box.y == 216;
        CQVTAudioMixerUnit& strip = c.strip == 0 ? Output() : Input();
        EXPECT_NEAR(strip.GetControlValue(pan ? kPanId : kFaderId), c.value, 1e-6) << c.text;
        EXPECT_FALSE(popup.IsWindowVisible());
    }
    EXPECT_FLOAT_EQ(Through(wpGetInputFaderPan()).first, 0.5f);
    // The document's mixer state carries what the strips show.
    HostMixerState* state = GetHostMixerState();
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->Strips().inputFader, 0.5f);
    EXPECT_NEAR(state->Strips().outputPan, 0.475f, 1e-6);
}

TEST_F(MixerWindowTest, TheOutputFaderWritesVolumePointsOnlyWhileTheWriteSwitchIsOnAndTheEditorPlays)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(mixer, nullptr);
    const CPoint write(80, 306);
    CAutomationTrack& track = editor->Model().Automation();
    const int before = track.GetPointCount(AUTOMATION_VOLUME);
    editor->SendMessage(WM_COMMAND, IDM_PLAY_PLAY, 0);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->IsPlaying() != FALSE; }, 3000));
    // The output meter shows what plays: sox's full-scale sine, 219 at 0 dB.
    EXPECT_TRUE(winui::PumpUntil(
        [&] {
            Client().RefreshMeters();
            return Output().MeterValue(0) > 200;
        },
        3000))
        << Output().MeterValue(0);
    // Switch off: the gain changes, no point is written.
    Output().SetControlValue(kFaderId, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(Through(wpGetFaderPan()).first, 0.5f);
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), before);
    Click(write);
    EXPECT_EQ(Output().GetSwitchState(kWriteId), 1);
    EXPECT_EQ(GetAutomationPlayer().writeEnabled.load(), 1);
    Output().SetControlValue(kFaderId, 0.25f, nullptr);
    EXPECT_GT(track.GetPointCount(AUTOMATION_VOLUME), before);
    const int written = track.GetPointCount(AUTOMATION_VOLUME);
    Input().SetControlValue(kFaderId, 0.25f, nullptr);
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), written) << "the input strip writes no automation";
    editor->SendMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    Click(write);
    EXPECT_EQ(GetAutomationPlayer().writeEnabled.load(), 0);
}

TEST_F(MixerWindowTest, AnInsertSlotClickOffersThePluginsAndAChoiceLoadsOneIntoThatSlot)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    PluginListEntry gain = TestGainEntry();
    gain.group = "Dynamics";
    host->PluginList().clear();
    host->PluginList().push_back(gain);
    GetMainFrame()->ShowMixer(TRUE);

    CPopupTreeWnd& popup = Client().InsertPopup();
    Click(CPoint(60, 21 + 22 * 2 + 5)); // slot 2's name
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(Client().CurrentInsertSlot(), 2);
    EXPECT_EQ(popup.GetSelectedPath(), "None") << "an empty slot marks None";

    Client().SendMessage(WM_COMMAND, kInsertFirstCommand, 0);
    ASSERT_TRUE(host->GetSlot(2).Loaded());
    EXPECT_EQ(Output().GetSlotName(2), "Gain");
    // The idle refresh brings the slot's switches in line.
    Client().RefreshSlots();
    EXPECT_EQ(Output().GetSwitchState(kBypassSwitch0 + 2), 1) << "loaded and active";
    // OFF bypasses the whole chain; ON makes it active again.
    Click(CPoint(106 + 50, 140));
    EXPECT_TRUE(host->GetSlot(2).IsBypassed());
    Client().RefreshSlots();
    EXPECT_EQ(Output().GetSwitchState(kBypassSwitch0 + 2), 0);
    Click(CPoint(106 + 20, 140));
    EXPECT_FALSE(host->GetSlot(2).IsBypassed());

    Click(CPoint(60, 21 + 22 * 2 + 5));
    EXPECT_EQ(popup.GetSelectedPath(), "Dynamics\\Gain") << "the loaded plug-in is marked";
    Client().SendMessage(WM_COMMAND, kInsertNoneCommand, 0);
    EXPECT_FALSE(host->GetSlot(2).Loaded());
    EXPECT_EQ(Output().GetSlotName(2), "None");
}

TEST_F(MixerWindowTest, ChainsAreSavedIntoTheFolderSteppedThroughAndAFailedLoadKeepsTheRunningChain)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    const std::string folder = documents_.path() + "/Quorlen8";
    EXPECT_EQ(mixer->ChainFolder(), folder);
    host->PluginList().push_back(TestGainEntry());
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 1, -1));
    ASSERT_TRUE(mixer->SaveChainNamed("b vocal"));
    ASSERT_TRUE(host->LoadSlotPlugin("None", "", 44100, 1, 0));
    ASSERT_TRUE(mixer->SaveChainNamed("A empty"));
    EXPECT_EQ(mixer->ChainList(), (std::deque<std::string>{"A empty", "b vocal"}));
    EXPECT_FALSE(mixer->SaveChainNamed("../outside"));
    EXPECT_FALSE(std::filesystem::exists(documents_.path() + "/outside.fxc"));

    // From no chain the next step loads the first, then the second.
    mixer->OnChainCommand(kChainResetCommand);
    EXPECT_EQ(mixer->GetChainIndex(), -1);
    mixer->SelectNextChain();
    EXPECT_EQ(mixer->GetChainName(), "A empty");
    EXPECT_FALSE(host->GetSlot(1).Loaded());
    mixer->SelectNextChain();
    EXPECT_EQ(mixer->GetChainName(), "b vocal");
    EXPECT_TRUE(host->GetSlot(1).Loaded());

    // A chain file that does not read: a message, and the running chain stays.
    std::FILE* broken = std::fopen((folder + "/A empty.fxc").c_str(), "wb");
    ASSERT_NE(broken, nullptr);
    std::fputs("Quor len 8.0 FXChainFile 1.00\xff\xff", broken);
    std::fclose(broken);
    boxes_.clear();
    mixer->SelectPreviousChain();
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(mixer->GetChainName(), "b vocal");
    EXPECT_EQ(mixer->GetChainIndex(), 1);
    EXPECT_TRUE(host->GetSlot(1).Loaded());

    // The watcher reports a file dropped into the folder, and one taken out.
    std::filesystem::copy_file(folder + "/b vocal.fxc", folder + "/c copy.fxc");
    EXPECT_TRUE(winui::PumpUntil([&] { return mixer->ChainList().size() == 3; }, 3000));
    std::filesystem::remove(folder + "/A empty.fxc");
    EXPECT_TRUE(winui::PumpUntil([&] {
        return mixer->ChainList() == std::deque<std::string>{"b vocal", "c copy"};
    }, 3000));
}

// The rack's output for the same input over a few blocks, the last block's samples.
std::vector<float> RackOutput(PluginHost& host)
{
    WAVEFORMATEX format{};
    format.wFormatTag = 3;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 32;
    host.PrepareRackAndChains(format, 512);
    host.StartRackProcessing();
    std::vector<float> inL(512), inR(512), outL(5120), outR(5120);
    for (int i = 0; i < 512; ++i) {
        inL[static_cast<std::size_t>(i)] = 0.8f * std::sin(0.05f * i);
        inR[static_cast<std::size_t>(i)] = -0.5f * std::cos(0.03f * i);
    }
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    int produced = 0;
    for (int block = 0; block < 4; ++block)
        host.ProcessRack(in, out, &produced, 512);
    std::vector<float> last(outL.begin(), outL.begin() + produced);
    last.insert(last.end(), outR.begin(), outR.begin() + produced);
    return last;
}

TEST_F(MixerWindowTest, AChainSavedAndLoadedAgainProcessesIdentically)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    host->PluginList().push_back(TestGainEntry());
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 2, -1));
    ASSERT_TRUE(host->GetSlot(2).instance->SetParameter(0, 1.0f));
    ASSERT_TRUE(host->GetSlot(2).instance->SetParameter(1, 0.3f));
    const std::vector<float> before = RackOutput(*host);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(mixer->SaveChainNamed("gain"));

    mixer->OnChainCommand(kChainResetCommand);
    ASSERT_FALSE(host->GetSlot(2).Loaded());
    ASSERT_NE(RackOutput(*host), before) << "without the chain the rack passes the audio through";
    mixer->SelectNextChain();
    ASSERT_EQ(mixer->GetChainName(), "gain");
    ASSERT_TRUE(host->GetSlot(2).Loaded());
    EXPECT_EQ(RackOutput(*host), before);
}


// Interleaved 16-bit frames of the whole document.
std::vector<std::int16_t> Frames(const WaveDocument& doc)
{
    std::vector<std::int16_t> frames(static_cast<std::size_t>(doc.GetLength() * 2));
    doc.ReadFrames(0, doc.GetLength(), frames.data(), static_cast<std::int64_t>(frames.size() * 2), 0);
    return frames;
}

TEST_F(MixerWindowTest, FreezeRendersTheChainAndFaderIntoTheDocumentAndOneUndoBringsBothBack)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    host->PluginList().push_back(TestGainEntry());
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 0, -1));
    PluginInstance* instance = host->GetSlot(0).instance.get();
    ASSERT_TRUE(instance->SetParameter(0, 1.0f));
    ASSERT_TRUE(instance->SetParameter(1, 0.375f));
    // The plug-in's own gain, measured on a steady block through the rack.
    WAVEFORMATEX floatFormat{};
    floatFormat.wFormatTag = 3;
    floatFormat.nChannels = 2;
    floatFormat.nSamplesPerSec = 44100;
    floatFormat.wBitsPerSample = 32;
    host->PrepareRackAndChains(floatFormat, 1024);
    host->StartRackProcessing();
    std::vector<float> inL(1024, 0.5f), inR(1024, 0.5f), outL(10240), outR(10240);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    int produced = 0;
    host->ProcessRack(in, out, &produced, 1024);
    ASSERT_EQ(produced, 1024);
    const double pluginGain = outL[1023] / 0.5;
    ASSERT_LT(pluginGain, 0.9);
    Output().SetControlValue(kFaderId, 0.5f, nullptr);
    CaptureMixerState(editor->Model());
    const WaveDocument& doc = editor->Model().Document();
    const std::vector<std::int16_t> before = Frames(doc);

    mixer->FreezeWith(true);
    const std::vector<std::int16_t> after = Frames(doc);
    ASSERT_EQ(after.size(), before.size());
    const double expected = pluginGain * 0.5;
    int worst = 0;
    // Past the plug-in's first block, where its gain may still be moving.
    for (std::size_t i = 2 * 1024; i < before.size(); ++i)
        worst = std::max(worst, std::abs(after[i] - static_cast<int>(std::lround(before[i] * expected))));
    EXPECT_LE(worst, 1) << "every sample through the plug-in and the master fader";
    EXPECT_FALSE(host->GetSlot(0).Loaded()) << "the frozen chain is emptied";
    EXPECT_FLOAT_EQ(Output().GetControlValue(kFaderId), 1.0f);
    EXPECT_FLOAT_EQ(Through(wpGetFaderPan()).first, 1.0f);
    char text[64] = {};
    editor->Model().Undo().GetUndoText(0, text, sizeof text);
    EXPECT_STREQ(text, "Freeze");

    editor->UndoTo(0);
    winui::PumpPendingMessages();
    EXPECT_EQ(Frames(doc), before) << "undo restores the audio bit for bit";
    EXPECT_TRUE(host->GetSlot(0).Loaded()) << "and the chain it went through";

    // The editor's Freeze command asks the same question: cancelled, nothing
    // changes; confirmed with the effects, the chain is rendered in.
    std::string caption;
    ScriptNextDialog([&](CDialog& d) { d.GetWindowText(caption); });
    editor->SendMessage(WM_COMMAND, IDM_PROCESS_FREEZE);
    EXPECT_EQ(caption, "Freeze");
    EXPECT_EQ(Frames(doc), before);
    EXPECT_TRUE(host->GetSlot(0).Loaded());
    ScriptNextDialog([](CDialog& d) {
        d.CheckDlgButton(IDC_FREEZE_APPLY_EFFECTS, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    editor->SendMessage(WM_COMMAND, IDM_PROCESS_FREEZE);
    EXPECT_NE(Frames(doc), before);
    EXPECT_FALSE(host->GetSlot(0).Loaded());
    editor->UndoTo(0);
    winui::PumpPendingMessages();
    ASSERT_EQ(Frames(doc), before);

    // Without effects and with the read switch off nothing is rendered.
    Click(CPoint(80, 288));
    ASSERT_EQ(Output().GetSwitchState(kReadId), 0);
    mixer->FreezeWith(false);
    EXPECT_EQ(Frames(doc), before);
    EXPECT_TRUE(host->GetSlot(0).Loaded());
}

// The latency plug-in reports 64 frames and, bypassed, the host's delay line
// holds the dry audio back by them: frozen, the document must come out
// unmoved to the last frame, the delay taken off the front and its tail
// flushed out of the chain.
TEST_F(MixerWindowTest, FreezeTakesTheChainsLatencyOffTheFrontAndFlushesItsTail)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    PluginListEntry delay = TestGainEntry();
    delay.name = "Delay";
    delay.path = QA_LATENCY_MODULE;
    host->PluginList().push_back(delay);
    ASSERT_TRUE(host->LoadSlotPlugin(QA_LATENCY_MODULE, "Delay", 44100, 0, -1));
    ASSERT_EQ(host->GetSlot(0).instance->SetBypass(1), 1);
    const WaveDocument& doc = editor->Model().Document();
    const std::vector<std::int16_t> before = Frames(doc);

    mixer->FreezeWith(true);
    EXPECT_FALSE(host->GetSlot(0).Loaded()) << "the freeze ran";
    const std::vector<std::int16_t> after = Frames(doc);
    ASSERT_EQ(after.size(), before.size());
    int worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (std::abs(after[i] - before[i]) > worst) {
            worst = std::abs(after[i] - before[i]);
            worstAt = i / 2;
        }
    EXPECT_LE(worst, 1) << "frame " << worstAt << " of " << before.size() / 2;
}

TEST_F(MixerWindowTest, AFreezeWithoutAWorkFileNameSaysSoAndChangesNothing)
{
    CQVTWaveEditFrame* editor = StartWith(source);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    host->PluginList().push_back(TestGainEntry());
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 0, -1));
    const std::vector<std::int16_t> before = Frames(editor->Model().Document());
    const int undoSteps = editor->Model().Undo().GetUndoCount();
    // A work folder that fits a path while no work file name in it ("QR_0000.tmp") does.
    std::string deep = work_.path();
    const std::size_t length = MAX_PATH - 8;
    while (deep.size() + 1 < length)
        deep += "/" + std::string(std::min<std::size_t>(60, length - deep.size() - 1), 'd');
    std::filesystem::create_directories(deep);
    const std::string previous = AppWorkFolder().Path();
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof folder, "%s", deep.c_str());
    ASSERT_EQ(AppWorkFolder().Set(folder), 0u);

    boxes_.clear();
    mixer->FreezeWith(true);
    std::snprintf(folder, sizeof folder, "%s", previous.c_str());
    AppWorkFolder().Set(folder);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_.front().find("work file"), std::string::npos) << boxes_.front();
    EXPECT_EQ(Frames(editor->Model().Document()), before);
    EXPECT_TRUE(host->GetSlot(0).Loaded());
    EXPECT_EQ(editor->Model().Undo().GetUndoCount(), undoSteps);
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
};

class MixerScreenshotTest : public MixerWindowTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        MixerWindowTest::SetUp();
    }
    void TearDown() override
    {
        MixerWindowTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_P(MixerScreenshotTest, TheMixerRendersWithAPluginInASlotAndALongNameMarkedForItsHint)
{
    ASSERT_NE(StartWith(source), nullptr);
    ASSERT_NE(mixer, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    PluginListEntry gain = TestGainEntry();
    host->PluginList().push_back(gain);
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 0, -1));
    gain.name = "A Very Long Plug-in Name";
    host->PluginList().push_back(gain);
    ASSERT_TRUE(host->LoadSlotPlugin(QA_GAIN_MODULE, "A Very Long Plug-in Name", 44100, 3, -1));
    host->GetSlot(3).instance->listName = "A Very Long Plug-in Name";
    GetMainFrame()->ShowMixer(TRUE);
    // Enabled on the first refresh, its state taken on the second.
    Client().RefreshSlots();
    EXPECT_EQ(Output().GetSwitchState(kBypassSwitch0), 0);
    Client().RefreshSlots();
    Client().Invalidate();
    Client().UpdateWindow();
    EXPECT_FALSE(Output().IsSlotNameTooWide(0)) << "a short name fits and is right-aligned";
    // An empty slot says "None" in the interface's language, as the restoration window does.
    EXPECT_EQ(Output().GetSlotName(1), PRIMARYLANGID(GetParam().language) == LANG_JAPANESE ? "なし" : "None");
    EXPECT_TRUE(Output().IsSlotNameTooWide(3)) << "a long one is clipped and marked for the hint";
    EXPECT_EQ(Output().GetSwitchState(kBypassSwitch0), 1);
    const juce::Image image = winui::RenderWindow(mixer->m_hWnd);
    ASSERT_TRUE(image.isValid());
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Languages, MixerScreenshotTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "mixer_en.png"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "mixer_ja.png"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
