// The convolution reverb's editor opened by the scripted host headless, over
// the tests' impulse set: controls follow their records and report back,
// the timing knobs report only on release, the impulse menu chooses the
// impulse, the band handles drag frequency and gain, the graph of an impulse
// too short for a time scale still paints, and the meters follow the audio.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "GestureEdits.h"
#include "ImpulseFiles.h"
#include "ImpulseReverbEditor.h"
#include "TempDir.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/EffectShell.h"
#include "framework/PresetFolder.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"
#include "winui/WinMessages.h"
#include "winui/WinUserConst.h"

namespace {

using namespace impulsereverb;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ImpulseReverbWithEditor>(host); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ImpulseReverbEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.path() + "/plugins");
    ASSERT_TRUE(WriteTestImpulses(temp.path() + "/plugins/"));
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    framework::GetPresetFolder();
    host.SetDirectory(temp.path() + "/plugins/");
    ASSERT_TRUE(host.Create(&Entry));
    fx = static_cast<ImpulseReverbWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetBlockSize, 0, 512);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = fx->editor()->Panel();
    ASSERT_NE(window, nullptr);
    Idle();
    host.ClearCalls();
  }
  void TearDown() override {
    winui::ClearSimulatedKeyStates();
    host.Dispatch(effEditClose);
    host.Unload();
    unsetenv("XDG_CONFIG_HOME");
  }

  HWND Hwnd() const { return window->GetSafeHwnd(); }
  void Idle(int times = 1) {
    for (int i = 0; i < times; ++i) host.Dispatch(effEditIdle);
    winui::PumpPendingMessages();
  }
  void Mouse(UINT message, POINT pt) {
    winui::SimulateMouseInput(Hwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, pt);
  }
  void Click(POINT pt) {
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
  }
  uint32_t Pixel(int x, int y) {
    image = winui::RenderWindow(Hwnd());
    const juce::Colour c = image.getPixelAt(x, y);
    return static_cast<uint32_t>(c.getRed()) << 16 | static_cast<uint32_t>(c.getGreen()) << 8 | c.getBlue();
  }
  int FrameAt(const RECT& r) { return static_cast<int>(Pixel(r.left, r.top) >> 16) / 4; }
  RECT RectOf(int id) { return window->ControlOf(id)->rectangle; }
  RECT TextRectOf(int id) { return window->ControlOf(id, true)->rectangle; }
  std::string Shown(int id) {
    auto* t = dynamic_cast<framework::older::CStaticTextDC*>(window->ControlOf(id, true));
    return t != nullptr ? t->Text() : "";
  }
  void Save(const std::string& name) {
    ASSERT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(Hwnd()), std::string(QA_TEST_OUTPUT_DIR) + "/" + name));
  }
  int AutomatedCount(int index) {
    int n = 0;
    for (const auto& c : host.CallsOf(audioMasterAutomate)) n += c.index == index ? 1 : 0;
    return n;
  }

  TempDir temp;
  TestHost host;
  ImpulseReverbWithEditor* fx = nullptr;
  ui::IrWindow* window = nullptr;
  juce::Image image;
};

TEST_F(ImpulseReverbEditorTest, PanelRendersWithEveryControlAtItsRecord) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 534);
  EXPECT_EQ(rect->bottom - rect->top, 570);
  ASSERT_EQ(window->Controls().Controls().size(), 49u);
  Save("impulse_reverb_editor.png");
  for (const ui::CControlBase* c : window->Controls().Controls())
    if (c->parameter != nullptr) EXPECT_EQ(c->GetValue(), c->parameter->value) << "control " << c->id;
  // A knob's frame follows its record: Balance at its default, then the host's value.
  const int before = FrameAt(RectOf(kBalance));
  EXPECT_EQ(before, static_cast<int>(fx->Record(kBalance).value * 60.0f + 0.5f));
  host.SetParameter(kBalance, 1.0f);
  Idle();
  EXPECT_EQ(FrameAt(RectOf(kBalance)), 60);
  EXPECT_EQ(Shown(kBalance), [&] {
    char t[64] = {};
    fx->FormatParamText(&fx->Record(kBalance), t);
    return std::string(t);
  }());
  // The impulse name shows the chosen impulse.
  EXPECT_EQ(Shown(kProgram), fx->List(fx->Record(kProgram).listIndex).texts[fx->Record(kProgram).GetIntValue()]);
}

TEST_F(ImpulseReverbEditorTest, ControlsReportToTheHost) {
  // A switch toggles on the press: the band's on record and the host hear it.
  const float wasOn = host.GetParameter(10);
  Click(Centre(RectOf(10)));
  EXPECT_EQ(host.GetParameter(10), wasOn == 0.0f ? 1.0f : 0.0f);
  EXPECT_GE(AutomatedCount(10), 1);
  // A knob dragged to its far end reports on every move.
  // (From mid-travel: a knob at its minimum does not jump across the gap.)
  host.SetParameter(kPreDelay, 0.5f);
  Idle();
  const RECT pre = RectOf(kPreDelay);
  const POINT end = {Centre(pre).x + 3, pre.bottom + 40};
  Mouse(WM_LBUTTONDOWN, Centre(pre));
  Mouse(WM_MOUSEMOVE, end);
  EXPECT_GE(AutomatedCount(kPreDelay), 1);
  Mouse(WM_LBUTTONUP, end);
  EXPECT_EQ(host.GetParameter(kPreDelay), 1.0f);
  // The output fader: its top is 1, logarithmic below.
  const RECT out = RectOf(kOutputGainId);
  const auto drag = [&](int y) {
    Mouse(WM_LBUTTONDOWN, {out.left + 5, out.top + 150});
    Mouse(WM_MOUSEMOVE, {out.left + 5, out.top + y});
    Mouse(WM_LBUTTONUP, {out.left + 5, out.top + y});
  };
  drag(9);
  EXPECT_EQ(fx->Record(kOutputGainId).value, 1.0f);
  drag(109);
  EXPECT_NEAR(fx->Record(kOutputGainId).value, (std::pow(10.0, 0.5) - 1.0) / 9.0, 1e-6);
  EXPECT_GE(AutomatedCount(kOutputLevel), 1);
  // An EQ type steps on the release and wraps.
  const int type = fx->Record(25).GetIntValue();
  Click(Centre(RectOf(25)));
  EXPECT_EQ(fx->Record(25).GetIntValue(), (type + 1) % 3);
}

TEST_F(ImpulseReverbEditorTest, TimingKnobsReportOnlyOnRelease) {
  const RECT r = RectOf(kTimeRate);
  const float rate = fx->Record(kTimeRate).value;
  const int32_t reverb = fx->Record(kReverbTime).GetIntValue();
  const std::string text = Shown(kTimeRate);
  Mouse(WM_LBUTTONDOWN, Centre(r));
  Mouse(WM_MOUSEMOVE, {r.right + 40, r.bottom});
  Idle();
  // The record and its text follow; nothing rebuilds yet.
  EXPECT_NE(fx->Record(kTimeRate).value, rate);
  EXPECT_NE(Shown(kTimeRate), text);
  EXPECT_EQ(fx->Record(kReverbTime).GetIntValue(), reverb);
  EXPECT_TRUE(host.CallsOf(audioMasterEndEdit).empty());
  Mouse(WM_LBUTTONUP, {r.right + 40, r.bottom});
  EXPECT_NE(fx->Record(kReverbTime).GetIntValue(), reverb);
}

TEST_F(ImpulseReverbEditorTest, TheImpulseMenuChoosesTheImpulse) {
  int count = 0;
  UINT currentState = 0;
  const int current = fx->Record(kProgram).GetIntValue();
  const winui::PopupMenuResponder previous = winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& r) {
    CMenu* menu = CMenu::FromHandle(r.menu);
    count = menu->GetMenuItemCount();
    currentState = menu->GetMenuState(static_cast<UINT>(ui::kFirstImpulseCommand + current), MF_BYCOMMAND);
    return static_cast<UINT>(ui::kFirstImpulseCommand + 5);
  });
  Click(Centre(TextRectOf(kProgram)));
  winui::SetPopupMenuResponder(previous);
  EXPECT_EQ(count, 24);
  EXPECT_NE(currentState & MF_CHECKED, 0u);
  EXPECT_EQ(fx->Record(kProgram).GetIntValue(), 5);
  Idle();
  EXPECT_EQ(Shown(kProgram), fx->List(fx->Record(kProgram).listIndex).texts[5]);
  // Out-of-range choices are held to the list.
  window->OnImpulseCommand(99);
  EXPECT_EQ(fx->Record(kProgram).GetIntValue(), 23);
  window->OnImpulseCommand(-3);
  EXPECT_EQ(fx->Record(kProgram).GetIntValue(), 0);
}

TEST_F(ImpulseReverbEditorTest, AnImpulseTooShortForATimeScaleStillPaints) {
  // Impulse 2 of the test set is a single frame: under a millisecond.
  window->OnImpulseCommand(2);
  uint32_t frames = 99;
  fx->GetImpulseEnvelope(&frames);
  ASSERT_LT(frames, 44u);
  Idle();
  Save("impulse_reverb_short_impulse.png");
  // No tick under the graph where the first mark would stand.
  EXPECT_NE(Pixel(15, 146), 0x000000u);
  // A two-second impulse has its scale: a black tick at x 15.
  window->OnImpulseCommand(0);
  Idle();
  EXPECT_EQ(Pixel(15, 146), 0x000000u);
  Save("impulse_reverb_impulse_graph.png");
}

// The host changes the impulse on its own thread while the window paints:
// the graph draws from its own copy of the envelope.
TEST_F(ImpulseReverbEditorTest, TheGraphPaintsWhileTheHostSwitchesImpulses) {
  std::atomic<bool> stop{false};
  std::thread hostThread([&] {
    for (int i = 0; i < 40 && !stop; ++i) host.SetParameter(kProgram, fx->Record(kProgram).Normalize(i % 2));
  });
  for (int i = 0; i < 40; ++i) {
    Idle();
    winui::RenderWindow(Hwnd());
  }
  stop = true;
  hostThread.join();
  Idle();
  uint32_t frames = 0;
  fx->GetImpulseEnvelope(&frames);
  // Settled: the copy is the engine's envelope again.
  std::vector<double> engine;
  ASSERT_TRUE(fx->CopyImpulseEnvelope(&engine));
  EXPECT_EQ(engine.size(), frames);
  EXPECT_EQ(Pixel(15, 146), 0x000000u);  // the time scale of the impulse now loaded
}

TEST_F(ImpulseReverbEditorTest, BandHandlesDragFrequencyAndGain) {
  // Into the EQ view through the graph-mode switch.
  if (fx->Record(kGraphId).GetIntValue() == 0) Click(Centre(RectOf(kGraphId)));
  ASSERT_NE(fx->Record(kGraphId).GetIntValue(), 0);
  Idle();
  Save("impulse_reverb_eq_graph.png");
  // Band 2 (EQ3) off: the first move switches it on.
  fx->SetParameterFromEditor(11, 0.0f, 0);
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT h = window->Handles()[2];
  ASSERT_GT(h.right, h.left);
  Mouse(WM_LBUTTONDOWN, Centre(h));
  EXPECT_EQ(window->DraggedBand(), 2);
  const ui::GraphAxis& axis = window->Axis();
  Mouse(WM_MOUSEMOVE, {axis.X(5000.0), 60});
  EXPECT_EQ(fx->Record(11).GetIntValue(), 1);
  EXPECT_NEAR(fx->Record(16).GetDisplayValue(), ui::DragFrequency(axis, axis.X(5000.0), 20, 22050), 1.0);
  EXPECT_NEAR(fx->Record(20).GetDisplayValue(), ui::DragGainDb(60), 0.051);
  Mouse(WM_LBUTTONUP, {axis.X(200.0), 500});
  EXPECT_EQ(window->DraggedBand(), -1);
  EXPECT_NEAR(fx->Record(16).GetDisplayValue(), ui::DragFrequency(axis, axis.X(200.0), 20, 22050), 1.0);
  EXPECT_NEAR(fx->Record(20).GetDisplayValue(), -20.0, 0.051);
  // The HPF handle moves frequency only; a click without a move takes the release point.
  fx->SetParameterFromEditor(9, 0.0f, 0);
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT hpf = window->Handles()[0];
  Mouse(WM_LBUTTONDOWN, Centre(hpf));
  Mouse(WM_LBUTTONUP, Centre(hpf));
  EXPECT_EQ(fx->Record(9).GetIntValue(), 0);
  Save("impulse_reverb_eq_dragged.png");
}

// Each gesture is one edit per parameter it changes, however many moves it
// takes; a timing knob reports on its release inside the same edit.
TEST_F(ImpulseReverbEditorTest, EachGestureIsOneEditFromBeginToEnd) {
  const auto drag = [this](POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Mouse(WM_MOUSEMOVE, to);
    Mouse(WM_LBUTTONUP, to);
  };
  host.SetParameter(kPreDelay, 0.5f);
  if (fx->Record(kGraphId).GetIntValue() == 0) Click(Centre(RectOf(kGraphId)));
  fx->SetParameterFromEditor(11, 0.0f, 0);  // band 2 off: its drag switches it on
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT pre = RectOf(kPreDelay);
  const RECT out = RectOf(kOutputGainId);
  const RECT band = window->Handles()[2];
  const ui::GraphAxis& axis = window->Axis();
  const struct {
    const char* name;
    std::initializer_list<int32_t> params;
    std::function<void()> gesture;
  } cases[] = {
      {"knob drag", {kPreDelay}, [&] { drag(Centre(pre), {Centre(pre).x + 3, pre.bottom + 40}); }},
      {"fader drag", {kOutputLevel}, [&] { drag({out.left + 5, out.top + 150}, {out.left + 5, out.top + 109}); }},
      {"band drag", {16, 20, 11}, [&] { drag(Centre(band), {axis.X(5000.0), 60}); }},
      {"switch", {10}, [&] { Click(Centre(RectOf(10))); }},
      {"step on release", {25}, [&] { Click(Centre(RectOf(25))); }},
      {"double click", {kPreDelay}, [&] {
         Mouse(WM_LBUTTONDBLCLK, Centre(pre));
         Mouse(WM_LBUTTONUP, Centre(pre));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearCalls();
    c.gesture();
    gestureedits::ExpectOneEditEach(host, c.params);
  }
}

TEST_F(ImpulseReverbEditorTest, MetersFollowTheAudioAndFallWhenItStops) {
  for (int i = 0; i < 3; ++i) {
    std::vector<float> l(512, 0.5f), r(512, 0.5f);
    host.Process(l, r);
  }
  Idle();
  EXPECT_NEAR(window->MeterLevels()[0], -6.0, 0.01);  // 6 x log2(0.5)
  const double shown = window->MeterLevels()[0];
  Idle(4);
  EXPECT_NEAR(window->MeterLevels()[0], shown - 1.0, 1e-9);
  Idle(400);
  EXPECT_EQ(window->MeterLevels()[0], ui::kMeterFloorDb);
}

TEST_F(ImpulseReverbEditorTest, AChosenProgramShowsModifiedUntilReverted) {
  // Program 3 made unlike program 0, then back to the saved program 0.
  host.Dispatch(effSetProgram, 0, 3);
  host.SetParameter(kBalance, 0.2f);
  host.Dispatch(effSetProgram, 0, 0);
  Click(Centre(ui::kModifiedRect));
  Idle();
  ASSERT_EQ(fx->IsProgramModified(), 0);
  EXPECT_EQ(Pixel(230, 20), 0x303030u);
  int count = 0;
  UINT currentState = 0;
  const winui::PopupMenuResponder previous = winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& r) {
    CMenu* menu = CMenu::FromHandle(r.menu);
    count = menu->GetMenuItemCount();
    currentState = menu->GetMenuState(static_cast<UINT>(ui::kFirstProgramCommand), MF_BYCOMMAND);
    return static_cast<UINT>(ui::kFirstProgramCommand + 3);
  });
  Click(Centre(RectOf(ui::kProgramButtonId)));
  winui::SetPopupMenuResponder(previous);
  EXPECT_EQ(count, kNumPrograms);
  EXPECT_NE(currentState & MF_GRAYED, 0u);  // the current program is out of reach
  EXPECT_EQ(fx->IsProgramModified(), 1);
  Idle();
  EXPECT_EQ(Pixel(230, 20), 0xF04020u);
  Click(Centre(ui::kModifiedRect));
  EXPECT_EQ(fx->IsProgramModified(), 0);
  Idle();
  EXPECT_EQ(Pixel(230, 20), 0x303030u);
}

TEST_F(ImpulseReverbEditorTest, PowerShiftRestoresCtrlDoesNothing) {
  const float on = host.GetParameter(kOnOff);
  winui::SetSimulatedKeyState(VK_CONTROL, true);
  Click(Centre(RectOf(kOnOff)));
  winui::ClearSimulatedKeyStates();
  EXPECT_EQ(host.GetParameter(kOnOff), on);
  EXPECT_EQ(window->ControlOf(kOnOff)->GetValue(), on);
  host.SetParameter(kBalance, 0.123f);
  EXPECT_EQ(fx->IsProgramModified(), 1);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Click(Centre(RectOf(kOnOff)));
  winui::ClearSimulatedKeyStates();
  EXPECT_EQ(fx->IsProgramModified(), 0);
  EXPECT_NE(host.GetParameter(kBalance), 0.123f);
}

TEST_F(ImpulseReverbEditorTest, ReopensAndSurvivesRateChanges) {
  host.Dispatch(effEditClose);
  EXPECT_EQ(fx->editor()->Panel(), nullptr);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 192000.0f);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  window = fx->editor()->Panel();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Axis().Highest(), 96000.0);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  Idle();
  EXPECT_EQ(window->Axis().Highest(), 24000.0);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(ImpulseReverbEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 26); }

// Impulse data that cannot be read is told in a box over the editor, on an
// impulse change and on a rate change alike.
TEST_F(ImpulseReverbEditorTest, UnreadableImpulseDataShowsTheMessageBox) {
  std::filesystem::remove(temp.path() + "/plugins/IrParam.dat");
  std::vector<winui::MessageBoxRequest> shown;
  const auto previous = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
    shown.push_back(r);
    return IDOK;
  });
  host.SetParameter(kProgram, fx->Record(kProgram).Normalize(3));
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  winui::SetMessageBoxResponder(previous);
  ASSERT_EQ(shown.size(), 2u);
  for (const winui::MessageBoxRequest& r : shown) {
    EXPECT_EQ(r.text, "IR Data Read Error");
    EXPECT_EQ(r.owner, Hwnd());
    EXPECT_EQ(r.type, static_cast<UINT>(MB_OK));
  }
}

}  // namespace
