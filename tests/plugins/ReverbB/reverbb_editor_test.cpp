// The two-engine reverb's editor opened by the scripted host headless:
// the graph's axis, curves, handles and drag laws; controls bound to their
// records; clicks, drags and typed values reaching the right parameter;
// texts, knobs and the graph's scale following host changes only at idle;
// band handles, the program menu and the program-state indicator, power
// with Shift and Ctrl, and the meters.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "GestureEdits.h"
#include "ReverbBEditor.h"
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

using namespace reverbb;

TEST(ReverbBGraphAxis, ScaleLabelsAndReferenceFollowTheRate) {
  struct Case {
    int rate;
    double highest;
    const char* lastLabel;
    double reference;
    int lastPointX;  // where the bin of the highest frequency falls
  };
  const Case cases[] = {
      {44100, 22050.0, "20k", 1000.0, 512},
      {48000, 24000.0, "20k", 1000.0, 512},
      {192000, 96000.0, "80k", 4000.0, 512},
      {384000, 96000.0, "80k", 4000.0, 550},  // bins run past the right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const ui::GraphAxis axis(c.rate);
    EXPECT_EQ(axis.Highest(), c.highest);
    EXPECT_EQ(axis.ReferenceFrequency(), c.reference);
    ASSERT_FALSE(axis.Labels().empty());
    EXPECT_STREQ(axis.Labels().front().text, "10");
    EXPECT_EQ(axis.Labels().front().x, ui::kGraphLeft);
    EXPECT_STREQ(axis.Labels().back().text, c.lastLabel);
    EXPECT_NEAR(axis.PointX(ui::kResponsePoints - 1), c.lastPointX, 1);
    // Grid lines only at the labelled frequencies, all inside the graph.
    int drawn = 0;
    for (const ui::GridLine& g : axis.Grid()) {
      EXPECT_LT(g.frequency, c.highest);
      EXPECT_LT(g.x, ui::kGraphRight);
      drawn += g.drawn ? 1 : 0;
    }
    EXPECT_EQ(drawn, static_cast<int>(axis.Labels().size()));
  }
}

TEST(ReverbBGraphAxis, HandlesStayInsideTheGraph) {
  const ui::GraphAxis axis(44100);
  struct Case {
    double frequency, gainDb;
    std::array<int, 4> rect;
  };
  const Case cases[] = {
      {20.0, 0.0, {53, 86, 65, 98}},       // x(20 Hz) = 59 on the 0 dB line
      {10.0, 0.0, {15, 86, 27, 98}},       // held at x 21
      {22050.0, 0.0, {501, 86, 513, 98}},  // held at x 507
      {1000.0, 20.0, {-1, 44, -1, 56}},    // +20 dB held at y 50
      {1000.0, -20.0, {-1, 129, -1, 141}}, // -20 dB held at y 135
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    ui::BandView band{true, c.frequency, c.gainDb};
    const std::array<int, 4> r = ui::HandleRect(axis, band);
    if (c.rect[0] >= 0) EXPECT_EQ(r[0], c.rect[0]);
    if (c.rect[2] >= 0) EXPECT_EQ(r[2], c.rect[2]);
    EXPECT_EQ(r[1], c.rect[1]);
    EXPECT_EQ(r[3], c.rect[3]);
  }
  // Drag laws: +20 dB at the top, -20 at the bottom, held beyond; the
  // frequency axis inverts x(f) to within a column.
  EXPECT_DOUBLE_EQ(ui::DragGainDb(ui::kGraphTop), 20.0);
  EXPECT_DOUBLE_EQ(ui::DragGainDb(ui::kGraphBottom), -20.0);
  EXPECT_DOUBLE_EQ(ui::DragGainDb(-50), 20.0);
  EXPECT_DOUBLE_EQ(ui::DragGainDb(900), -20.0);
  EXPECT_NEAR(axis.X(ui::DragFrequency(axis, axis.X(5000.0))), axis.X(5000.0), 1);
  EXPECT_NEAR(ui::DragFrequency(axis, 2000), 22050.0, 1e-6);
}

TEST(ReverbBGraphAxis, BandCurvesAreShiftedTablesAndOffBandsAreFlat) {
  const ui::GraphAxis axis(44100);
  std::array<double, ui::kResponsePoints> table{};
  table.fill(10.0);  // a flat +10 dB shape
  ui::BandView band{false, 1000.0, 0.0};
  for (int v : ui::BandColumns(axis, band, table)) EXPECT_EQ(v, 0);
  band.on = true;
  for (int v : ui::BandColumns(axis, band, table)) EXPECT_EQ(v, 24);  // trunc(10 x 2.425)
  // A step at the reference frequency moves with the band's frequency.
  const int refColumn = axis.X(1000.0) - ui::kGraphLeft;
  for (int k = 0; k < ui::kResponsePoints; ++k)
    table[static_cast<size_t>(k)] = axis.PointX(k) - ui::kGraphLeft < refColumn ? 0.0 : 10.0;
  band.frequency = 100.0;
  const std::array<int, ui::kGraphColumns> moved = ui::BandColumns(axis, band, table);
  const int stepAt = axis.X(100.0) - ui::kGraphLeft;
  EXPECT_EQ(moved[static_cast<size_t>(stepAt - 3)], 0);
  EXPECT_EQ(moved[static_cast<size_t>(stepAt + 3)], 24);
  // A table entry that is not a number does not overflow the curve.
  table.fill(std::nan(""));
  for (int v : ui::BandColumns(axis, band, table)) EXPECT_EQ(v, 0);
}

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ReverbBWithEditor>(host); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ReverbBEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.path() + "/plugins");
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    framework::GetPresetFolder();
    host.SetDirectory(temp.path() + "/plugins/");
    ASSERT_TRUE(host.Create(&Entry));
    fx = static_cast<ReverbBWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetBlockSize, 0, 256);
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
    const juce::Image image = winui::RenderWindow(Hwnd());
    const juce::Colour c = image.getPixelAt(x, y);
    return static_cast<uint32_t>(c.getRed()) << 16 | static_cast<uint32_t>(c.getGreen()) << 8 | c.getBlue();
  }
  // The knob strip marks each frame in its top-left pixel (red = 4 x frame).
  int FrameAt(const RECT& r) { return static_cast<int>(Pixel(r.left, r.top) >> 16) / 4; }
  RECT RectOf(int id) { return window->ControlOf(id)->rectangle; }
  std::string Shown(int id) {
    auto* t = dynamic_cast<framework::older::CStaticTextDC*>(window->ControlOf(id, true));
    return t != nullptr ? t->Text() : "";
  }
  std::string Formatted(int id) {
    char t[64] = {};
    fx->FormatParamText(&fx->Record(id), t);
    return t;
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
  ReverbBWithEditor* fx = nullptr;
  ui::ReverbBWindow* window = nullptr;
};

TEST_F(ReverbBEditorTest, EveryControlIsBoundToItsRecord) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 534);
  EXPECT_EQ(rect->bottom - rect->top, 600);
  ASSERT_EQ(window->Controls().Controls().size(), 49u);
  Save("reverbb_editor.png");
  int texts = 0;
  for (const ui::CControlBase* c : window->Controls().Controls()) {
    if (c->id == ui::kProgramButtonId) {
      EXPECT_EQ(c->parameter, nullptr);
      continue;
    }
    ASSERT_EQ(c->parameter, &fx->Record(c->id)) << "control " << c->id;
    EXPECT_EQ(c->GetValue(), c->parameter->value) << "control " << c->id;
    if (dynamic_cast<const ui::CStaticTextDC*>(c) != nullptr) {
      ++texts;
      EXPECT_EQ(Shown(c->id), Formatted(c->id)) << "text " << c->id;
    }
  }
  EXPECT_EQ(texts, 19);
  // Both faders follow the gain records, the texts below them the dB levels.
  EXPECT_NE(window->ControlOf(kInputGainId), nullptr);
  EXPECT_NE(window->ControlOf(kOutputGainId), nullptr);
  EXPECT_NE(window->ControlOf(kInputLevel, true), nullptr);
  EXPECT_NE(window->ControlOf(kOutputLevel, true), nullptr);
}

TEST_F(ReverbBEditorTest, ClicksAndDragsChangeTheRightParameter) {
  // A band switch toggles on the press; the host hears it.
  const float wasOn = host.GetParameter(12);
  Click(Centre(RectOf(12)));
  EXPECT_EQ(host.GetParameter(12), wasOn == 0.0f ? 1.0f : 0.0f);
  EXPECT_EQ(AutomatedCount(12), 1);
  // The engine switch: 0 to 1 and back.
  const float type = host.GetParameter(kRevType);
  Click(Centre(RectOf(kRevType)));
  EXPECT_EQ(host.GetParameter(kRevType), type == 0.0f ? 1.0f : 0.0f);
  // Size dragged from mid-travel to just right of straight down: fully clockwise.
  host.SetParameter(kSize, 0.5f);
  Idle();
  host.ClearCalls();
  const RECT size = RectOf(kSize);
  const POINT end = {Centre(size).x + 3, size.bottom + 40};
  Mouse(WM_LBUTTONDOWN, Centre(size));
  Mouse(WM_MOUSEMOVE, end);
  Mouse(WM_LBUTTONUP, end);
  EXPECT_EQ(host.GetParameter(kSize), 1.0f);
  EXPECT_GE(AutomatedCount(kSize), 1);
  EXPECT_EQ(AutomatedCount(kTime), 0);
  // The output fader sets gain record 1000; the host hears the dB level.
  host.ClearCalls();
  const RECT out = RectOf(kOutputGainId);
  Mouse(WM_LBUTTONDOWN, {out.left + 5, out.top + 150});
  Mouse(WM_MOUSEMOVE, {out.left + 5, out.top + 109});
  Mouse(WM_LBUTTONUP, {out.left + 5, out.top + 109});
  EXPECT_NEAR(fx->Record(kOutputGainId).value, (std::pow(10.0, 0.5) - 1.0) / 9.0, 1e-6);
  EXPECT_GE(AutomatedCount(kOutputLevel), 1);
  EXPECT_EQ(AutomatedCount(kInputLevel), 0);
  const double gain = fx->Record(kOutputGainId).GetIntValue() / 1000.0;
  EXPECT_EQ(fx->Record(kOutputLevel).GetIntValue(), static_cast<int>(6.0 * std::log2(gain) * 10.0));
  // An EQ type steps on the release and wraps after the third.
  const int eqType = fx->Record(27).GetIntValue();
  Click(Centre(RectOf(27)));
  EXPECT_EQ(fx->Record(27).GetIntValue(), (eqType + 1) % 3);
  // A double click on a knob puts its parameter back to the default.
  Mouse(WM_LBUTTONDBLCLK, Centre(size));
  Mouse(WM_LBUTTONUP, Centre(size));
  EXPECT_EQ(fx->Record(kSize).GetIntValue(), fx->Record(kSize).defaultValue);
}

// A typed value goes through the same callback as a drag: the host hears
// it, and a typed output level moves the output fader's gain record too.
TEST_F(ReverbBEditorTest, ATypedValueReachesTheParameter) {
  struct Case {
    int id;
    const char* typed;
    int32_t units;
  } cases[] = {{kPreDelay, "25.5", 255}, {kOutputLevel, "-6", -60}, {kSize, "999", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.ClearCalls();
    auto* text = dynamic_cast<ui::CStaticTextDC*>(window->ControlOf(c.id, true));
    ASSERT_NE(text, nullptr);
    Click(Centre(text->rectangle));
    ASSERT_NE(text->PopupEdit(), nullptr);
    text->PopupEdit()->SetWindowText("");
    for (const char* p = c.typed; *p != 0; ++p)
      winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(),
                              juce::KeyPress(*p, juce::ModifierKeys(), static_cast<juce::juce_wchar>(*p)));
    winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(), juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(fx->Record(c.id).GetIntValue(), c.units);
    EXPECT_GE(AutomatedCount(c.id), 1);
    Idle();
    EXPECT_EQ(Shown(c.id), Formatted(c.id));
  }
  EXPECT_EQ(fx->Record(kOutputGainId).GetIntValue(), 500);
  EXPECT_EQ(window->ControlOf(kOutputGainId)->GetValue(), fx->Record(kOutputGainId).value);
}

TEST_F(ReverbBEditorTest, TextsKnobsAndScaleFollowTheHostOnlyAtIdle) {
  const std::string before = Shown(kBalance);
  const int frame = FrameAt(RectOf(kBalance));
  host.SetParameter(kBalance, 1.0f);
  EXPECT_EQ(Shown(kBalance), before);
  Idle();
  EXPECT_EQ(Shown(kBalance), Formatted(kBalance));
  EXPECT_NE(Shown(kBalance), before);
  EXPECT_EQ(FrameAt(RectOf(kBalance)), 60);
  EXPECT_NE(frame, 60);
  // A rate set on another thread leaves the window's axis alone until idle.
  std::thread other([&] { host.Dispatch(effSetSampleRate, 0, 0, nullptr, 192000.0f); });
  other.join();
  EXPECT_EQ(window->Axis().Highest(), 22050.0);
  Idle();
  EXPECT_EQ(window->Axis().Highest(), 96000.0);
  EXPECT_STREQ(window->Axis().Labels().back().text, "80k");
  // The audio thread's automation of a band switch repaints the graph at idle too.
  std::thread audio([&] { host.SetParameter(10, 0.0f); });
  audio.join();
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT h = window->Handles()[0];
  EXPECT_EQ(Pixel(h.left + 4, h.top + 4), 0x466923u);  // the darker colour of a band switched off
}

TEST_F(ReverbBEditorTest, BandHandlesDragFrequencyAndGain) {
  fx->SetParameterFromEditor(12, 0.0f);  // band 2 (EQ3) off
  Idle();
  winui::RenderWindow(Hwnd());
  Save("reverbb_editor_band_off.png");
  const RECT h = window->Handles()[2];
  ASSERT_GT(h.right, h.left);
  // The pass bands' handles stay on the 0 dB line.
  const RECT hpf = window->Handles()[0];
  EXPECT_EQ((hpf.top + hpf.bottom) / 2, ui::kZeroDbY);
  Mouse(WM_LBUTTONDOWN, Centre(h));
  EXPECT_EQ(window->DraggedBand(), 2);
  const ui::GraphAxis& axis = window->Axis();
  Mouse(WM_MOUSEMOVE, {axis.X(5000.0), ui::kGraphTop});
  EXPECT_EQ(fx->Record(12).GetIntValue(), 1);  // the first move switches it on
  EXPECT_NEAR(fx->Record(17).GetDisplayValue(), ui::DragFrequency(axis, axis.X(5000.0)), 1.0);
  EXPECT_EQ(fx->Record(21).GetIntValue(), 200);  // +20.0 dB at the top
  Mouse(WM_LBUTTONUP, {axis.X(200.0), 900});
  EXPECT_EQ(window->DraggedBand(), -1);
  EXPECT_NEAR(fx->Record(17).GetDisplayValue(), ui::DragFrequency(axis, axis.X(200.0)), 1.0);
  EXPECT_EQ(fx->Record(21).GetIntValue(), -200);
  // The low-pass handle moves frequency only; a press and release without a
  // move takes the release point and does not switch the band on.
  fx->SetParameterFromEditor(14, 0.0f);
  const int32_t lpfGain = fx->Record(22).GetIntValue();
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT lpf = window->Handles()[4];
  Mouse(WM_LBUTTONDOWN, Centre(lpf));
  Mouse(WM_LBUTTONUP, {Centre(lpf).x, ui::kGraphTop});
  EXPECT_EQ(fx->Record(14).GetIntValue(), 0);
  EXPECT_EQ(fx->Record(22).GetIntValue(), lpfGain);
  Idle();
  Save("reverbb_editor_dragged.png");
}

// Each gesture is one edit per parameter it changes, however many moves it
// takes; a typed value is one edit too.
TEST_F(ReverbBEditorTest, EachGestureIsOneEditFromBeginToEnd) {
  const auto drag = [this](POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Mouse(WM_MOUSEMOVE, to);
    Mouse(WM_LBUTTONUP, to);
  };
  host.SetParameter(kSize, 0.5f);
  fx->SetParameterFromEditor(12, 0.0f);  // band 2 off: its drag switches it on
  Idle();
  winui::RenderWindow(Hwnd());
  const RECT size = RectOf(kSize);
  const RECT out = RectOf(kOutputGainId);
  const RECT band = window->Handles()[2];
  const ui::GraphAxis& axis = window->Axis();
  const struct {
    const char* name;
    std::initializer_list<int32_t> params;
    std::function<void()> gesture;
  } cases[] = {
      {"knob drag", {kSize}, [&] { drag(Centre(size), {Centre(size).x + 3, size.bottom + 40}); }},
      {"fader drag", {kOutputLevel}, [&] { drag({out.left + 5, out.top + 150}, {out.left + 5, out.top + 109}); }},
      {"band drag", {17, 21, 12}, [&] { drag(Centre(band), {axis.X(5000.0), ui::kGraphTop}); }},
      {"switch", {12}, [&] { Click(Centre(RectOf(12))); }},
      {"step on release", {27}, [&] { Click(Centre(RectOf(27))); }},
      {"double click", {kSize}, [&] {
         Mouse(WM_LBUTTONDBLCLK, Centre(size));
         Mouse(WM_LBUTTONUP, Centre(size));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearCalls();
    c.gesture();
    gestureedits::ExpectOneEditEach(host, c.params);
  }
  auto* text = dynamic_cast<ui::CStaticTextDC*>(window->ControlOf(kPreDelay, true));
  ASSERT_NE(text, nullptr);
  Click(Centre(text->rectangle));
  ASSERT_NE(text->PopupEdit(), nullptr);
  host.ClearCalls();
  text->PopupEdit()->SetWindowText("");
  for (const char c : std::string("25.5"))
    winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(),
                            juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
  winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(), juce::KeyPress(juce::KeyPress::returnKey));
  SCOPED_TRACE("typed");
  gestureedits::ExpectOneEditEach(host, {kPreDelay});
}

TEST_F(ReverbBEditorTest, AProgramFromTheMenuShowsChangedUntilReverted) {
  host.Dispatch(effSetProgram, 0, 3);
  host.SetParameter(kBalance, 0.7f);
  host.Dispatch(effSetProgram, 0, 0);
  Click(Centre(ui::kStateRect));  // revert: program 0 as loaded
  Idle();
  ASSERT_FALSE(fx->IsProgramModified());
  EXPECT_EQ(Pixel(230, 15), 0x303030u);
  int count = 0;
  UINT currentState = 0, otherState = 0;
  const winui::PopupMenuResponder previous = winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& r) {
    CMenu* menu = CMenu::FromHandle(r.menu);
    count = menu->GetMenuItemCount();
    currentState = menu->GetMenuState(static_cast<UINT>(ui::kFirstProgramCommand), MF_BYCOMMAND);
    otherState = menu->GetMenuState(static_cast<UINT>(ui::kFirstProgramCommand + 3), MF_BYCOMMAND);
    return static_cast<UINT>(ui::kFirstProgramCommand + 3);
  });
  Click(Centre(RectOf(ui::kProgramButtonId)));
  winui::SetPopupMenuResponder(previous);
  EXPECT_EQ(count, kNumPrograms);
  EXPECT_NE(currentState & MF_GRAYED, 0u);  // the current program is out of reach
  EXPECT_EQ(otherState & MF_GRAYED, 0u);
  EXPECT_EQ(window->ControlOf(ui::kProgramButtonId)->GetValue(), 0.0f);
  EXPECT_TRUE(fx->IsProgramModified());
  EXPECT_EQ(host.GetParameter(kBalance), 0.7f);
  Idle();
  EXPECT_EQ(Pixel(230, 15), 0xF04020u);
  Click(Centre(ui::kStateRect));
  EXPECT_FALSE(fx->IsProgramModified());
  Idle();
  EXPECT_EQ(Pixel(230, 15), 0x303030u);
}

TEST_F(ReverbBEditorTest, PowerWithShiftRestoresTheProgramWithCtrlTheBank) {
  const float on = host.GetParameter(kOnOff);
  host.SetParameter(kBalance, 0.123f);
  host.Dispatch(effSetProgram, 0, 5);
  host.SetParameter(kBalance, 0.321f);
  host.Dispatch(effSetProgram, 0, 0);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Click(Centre(RectOf(kOnOff)));
  winui::ClearSimulatedKeyStates();
  float factory = 0.0f;
  std::memcpy(&factory, fx->FactoryBank() + 4 * kBalance, 4);
  EXPECT_EQ(host.GetParameter(kBalance), factory);
  EXPECT_EQ(host.GetParameter(kOnOff), on);
  EXPECT_EQ(window->ControlOf(kOnOff)->GetValue(), fx->Record(kOnOff).value);
  // Ctrl: all 32 programs, program 5 too.
  winui::SetSimulatedKeyState(VK_CONTROL, true);
  Click(Centre(RectOf(kOnOff)));
  winui::ClearSimulatedKeyStates();
  EXPECT_EQ(std::memcmp(fx->LiveBank() + 5 * kRecordBytes, fx->FactoryBank() + 5 * kRecordBytes, kNameOffset), 0);
  EXPECT_EQ(window->ControlOf(kOnOff)->GetValue(), fx->Record(kOnOff).value);
  // A plain click switches the effect off.
  Click(Centre(RectOf(kOnOff)));
  EXPECT_EQ(host.GetParameter(kOnOff), 0.0f);
}

TEST_F(ReverbBEditorTest, MetersFollowTheAudioAndFallWhenItStops) {
  for (int i = 0; i < 2; ++i) {
    std::vector<float> l(256, 0.5f), r(256, 0.5f);
    host.Process(l, r);
  }
  Idle();
  EXPECT_NEAR(window->MeterLevels()[0], -6.0, 0.01);  // 6 x log2(0.5)
  const double shown = window->MeterLevels()[0];
  Idle(4);
  EXPECT_NEAR(window->MeterLevels()[0], shown - 1.0, 1e-9);
  Idle(200);
  EXPECT_EQ(window->MeterLevels()[0], ui::kMeterFloorDb);
  EXPECT_EQ(Pixel(ui::kMeterX[0] + 5, ui::kMeterTop), 0x203020u);  // the top row unlit
  // At +6 dB the meter is lit to its top row.
  std::vector<float> l(256, 2.0f), r(256, 2.0f);
  host.Process(l, r);
  Idle();
  EXPECT_EQ(window->MeterLevels()[0], 6.0);
  EXPECT_EQ(Pixel(ui::kMeterX[0] + 5, ui::kMeterTop), 0xF03020u);
}

TEST_F(ReverbBEditorTest, ReopensAtTheEffectsRate) {
  host.Dispatch(effEditClose);
  EXPECT_EQ(fx->editor()->Panel(), nullptr);
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 192000.0f);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  window = fx->editor()->Panel();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Axis().Highest(), 96000.0);
  Idle();
  EXPECT_EQ(window->Axis().Highest(), 96000.0);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(ReverbBEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 21); }

}  // namespace
