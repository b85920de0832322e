// The six-band equaliser's editor opened headless by the scripted host: the
// controls follow the host by the rules the texts use, clicks, typed values
// and handle drags reach the effect as edits the host sees, the graph shows
// the bands and the spectrum, and a rate change while open is taken on the
// window's thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "CDodozEREditor.h"
#include "GestureEdits.h"
#include "TempDir.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"
#include "winui/WinUserConst.h"

namespace {

using namespace sixvivada;
using Fx = AMultiVivaDA;

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<AMultiVivaDAWithEditor>(host); }

float NormFreq(double hz) { return static_cast<float>((hz - 20.0) / 19980.0); }
float NormGain(double db) { return static_cast<float>((db + 20.0) / 40.0); }

class SixBandEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (temp.path() + "/appdata").c_str(), 1);
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<AMultiVivaDAWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    host.Dispatch(effSetBlockSize, 0, 512);
    Open();
    host.ClearCalls();
  }
  void TearDown() override {
    winui::ClearSimulatedKeyStates();
    host.Dispatch(effEditClose);
    unsetenv("XDG_CONFIG_HOME");
  }

  void Open() {
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->EqWindow();
    ASSERT_NE(window, nullptr);
    Render();
    ASSERT_TRUE(window->painted());
  }
  void Render() {
    host.Dispatch(effEditIdle);
    image = winui::RenderWindow(window->GetSafeHwnd());
  }
  void Mouse(UINT message, POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, pt);
  }
  void Click(POINT pt) {
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  POINT HandleCentre(int band) const {
    const SixBandGraph::Handle h = window->Graph().HandleOf(*effect, band);
    return POINT{(h.left + h.right) / 2, (h.top + h.bottom) / 2};
  }
  uint32_t Pixel(int x, int y) const {
    const juce::Colour c = image.getPixelAt(x, y);
    return (uint32_t{c.getRed()} << 16) | (uint32_t{c.getGreen()} << 8) | c.getBlue();
  }
  bool ColourNear(int x, int y, uint32_t rgb, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (Pixel(x + dx, y + dy) == rgb) return true;
    return false;
  }
  std::vector<int32_t> AutomatedIndices() const {
    std::vector<int32_t> out;
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate)) out.push_back(c.index);
    return out;
  }
  bool Automated(int32_t index) const {
    const std::vector<int32_t> all = AutomatedIndices();
    return std::find(all.begin(), all.end(), index) != all.end();
  }
  std::string Display(int32_t index) { return host.DispatchText(effGetParamDisplay, index); }
  std::vector<float> Record(int program) const {
    const uint8_t* at = effect->WorkingBank().data() + static_cast<size_t>(program * effect->RecordBytes());
    std::vector<float> v(Fx::kNumParams);
    std::memcpy(v.data(), at, v.size() * sizeof(float));
    return v;
  }
  std::vector<float> FactoryRecord(int program) const {
    const uint8_t* at = effect->FactoryBank().data() + static_cast<size_t>(program * effect->RecordBytes());
    std::vector<float> v(Fx::kNumParams);
    std::memcpy(v.data(), at, v.size() * sizeof(float));
    return v;
  }

  TempDir temp;
  TestHost host;
  AMultiVivaDAWithEditor* effect = nullptr;
  SixBandWindow* window = nullptr;
  juce::Image image;
};

constexpr uint32_t kMagenta = 0xFF00FF;

TEST_F(SixBandEditorTest, OpensAtTheBackgroundsSizeShowingTheEffect) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 575);
  EXPECT_EQ(rect->bottom - rect->top, 450);
  EXPECT_NE(host.effect()->flags & effFlagsHasEditor, 0);
  EXPECT_EQ(window->power.state, 1);
  EXPECT_EQ(window->spectrum.state, 1);
  for (int b = 0; b < kBands; ++b) EXPECT_EQ(window->bandSwitches[b].state, 0) << b;
  EXPECT_FLOAT_EQ(window->freqKnobs[3].value, NormFreq(1600));
  EXPECT_FLOAT_EQ(window->gainKnobs[3].value, 0.5f);
  // the knob strip's frame number sits in its top-left pixel: 0 dB is the middle frame
  EXPECT_EQ(static_cast<int>(Pixel(GainKnobRect(3).left, GainKnobRect(3).top) >> 16) / 4, 30);
  // every band off: the curve is the 0 dB line, each handle shows its colour
  EXPECT_EQ(Pixel(300, 116), kMagenta);
  for (int b = 0; b < kBands; ++b) {
    const POINT c = HandleCentre(b);
    EXPECT_EQ(Pixel(c.x, c.y), kHandleColour[b] >> 16 | (kHandleColour[b] & 0xFF00) | (kHandleColour[b] & 0xFF) << 16)
        << b;
  }
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/six_band_editor.png"));
}

TEST_F(SixBandEditorTest, TheSpectrumSwitchKeepsTheEffectsFlagAcrossOpenings) {
  Click(Centre(kSpectrumRect));
  EXPECT_EQ(effect->Spectrum().Enabled(), 0);
  EXPECT_EQ(window->spectrum.state, 0);
  host.Dispatch(effEditClose);
  Open();
  EXPECT_EQ(window->spectrum.state, 0);  // not forced on by a new window
  Click(Centre(kSpectrumRect));
  EXPECT_EQ(effect->Spectrum().Enabled(), 1);
  EXPECT_EQ(window->spectrum.state, 1);
}

TEST_F(SixBandEditorTest, HostAutomationMovesTheControlsAndTheCurve) {
  host.SetParameter(Fx::kBandOn + 2, 1.0f);
  host.SetParameter(Fx::kType + 2, 0.25f);  // peak
  host.SetParameter(Fx::kFreq + 2, NormFreq(1000));
  host.SetParameter(Fx::kGain + 2, NormGain(12));
  host.SetParameter(Fx::kOnOff, 0.5f);  // between off and on: off, as the text says
  Render();
  EXPECT_EQ(window->bandSwitches[2].state, 1);
  const POINT lamp = Centre(BandSwitchRect(2)), unlit = Centre(BandSwitchRect(3));
  EXPECT_NE(Pixel(lamp.x, lamp.y), Pixel(unlit.x, unlit.y));
  EXPECT_FLOAT_EQ(window->gainKnobs[2].value, NormGain(12));
  EXPECT_FLOAT_EQ(window->freqKnobs[2].value, NormFreq(1000));
  EXPECT_EQ(Display(Fx::kOnOff), "OFF");
  EXPECT_EQ(window->power.state, 0);
  const SixBandGraph& g = window->Graph();
  const int x = static_cast<int>(g.X(1000));
  // the handle on the peak, 12 dB = 38 pixels above the 0 dB line
  EXPECT_EQ(Pixel(x, 116 - 38), 0x29CC66u);
  // half-opaque grey between the curve and the 0 dB line, the graph's own colour below it
  const uint32_t below = Pixel(x + 3, 150);
  const uint32_t filled = Pixel(x + 3, 110);
  EXPECT_EQ(filled, (((below >> 16) + 128) / 2) << 16 | ((((below >> 8) & 0xFF) + 128) / 2) << 8 | ((below & 0xFF) + 128) / 2);
  EXPECT_FALSE(ColourNear(x + 40, 116, kMagenta, 0));  // lifted off the line near the peak
  // a band switch between off and on neither runs nor is drawn
  host.SetParameter(Fx::kBandOn + 2, 0.5f);
  Render();
  EXPECT_EQ(window->bandSwitches[2].state, 0);
  EXPECT_EQ(Pixel(x + 40, 116), kMagenta);
}

// A paint of the graph alone between the host's change and the next idle
// must not leave the switch and the text showing the old value.
TEST_F(SixBandEditorTest, AChangeSeenFirstByAPartialPaintStillShowsEverywhere) {
  const POINT lamp = Centre(BandSwitchRect(2)), unlit = Centre(BandSwitchRect(3));
  window->ShowWindow(SW_SHOW);  // only shown windows take paints
  winui::RenderWindow(window->GetSafeHwnd());
  host.SetParameter(Fx::kBandOn + 2, 1.0f);
  host.SetParameter(Fx::kGain + 2, NormGain(-12));
  window->InvalidateRect(&kGraphRect, FALSE);
  winui::RenderWindow(window->GetSafeHwnd());  // paints the graph, no idle yet
  Render();
  EXPECT_NE(Pixel(lamp.x, lamp.y), Pixel(unlit.x, unlit.y));
  const juce::Image before = image;
  host.SetParameter(Fx::kGain + 2, NormGain(0));
  Render();
  const RECT text = GainTextRect(2);
  bool differs = false;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) differs = differs || before.getPixelAt(x, y) != image.getPixelAt(x, y);
  EXPECT_TRUE(differs);  // "-12.0" became "0.0"
}

TEST_F(SixBandEditorTest, DraggingAHandleSetsFrequencyAndGainAndSwitchesTheBandOn) {
  const SixBandGraph& g = window->Graph();
  const int x = static_cast<int>(g.X(2000));
  Mouse(WM_LBUTTONDOWN, HandleCentre(1));
  EXPECT_EQ(window->dragBand, 1);
  Mouse(WM_MOUSEMOVE, POINT{x, 116 - 32});
  EXPECT_NEAR((host.GetParameter(Fx::kFreq + 1) * 19980.0 + 20.0) / 2000.0, 1.0, 0.02);  // within a pixel
  EXPECT_NEAR(host.GetParameter(Fx::kGain + 1), NormGain(32 * 42.0 / 135), 1e-6);
  EXPECT_EQ(host.GetParameter(Fx::kBandOn + 1), 1.0f);
  for (int32_t index : {Fx::kFreq + 1, Fx::kGain + 1, Fx::kBandOn + 1}) EXPECT_TRUE(Automated(index)) << index;
  // released above the area: the top edge, +20 dB
  Mouse(WM_LBUTTONUP, POINT{x, 10});
  EXPECT_EQ(window->dragBand, -1);
  EXPECT_EQ(host.GetParameter(Fx::kGain + 1), 1.0f);
  EXPECT_EQ(Display(Fx::kGain + 1), "20.0");
  Render();
  EXPECT_FLOAT_EQ(window->gainKnobs[1].value, 1.0f);
  EXPECT_EQ(window->bandSwitches[1].state, 1);
  const POINT c = HandleCentre(1);
  EXPECT_EQ(c.y, 53);  // kept inside the area
  EXPECT_EQ(Pixel(c.x, c.y), 0x0099CCu);
}

// A handle drag is one edit per parameter it takes, from the press to the
// release, however many moves it has; a click on a handle is one too.
TEST_F(SixBandEditorTest, EachHandleDragIsOneEditFromBeginToEnd) {
  const int x = static_cast<int>(window->Graph().X(2000));
  host.ClearCalls();
  Mouse(WM_LBUTTONDOWN, HandleCentre(1));
  Mouse(WM_MOUSEMOVE, POINT{x, 100});
  Mouse(WM_MOUSEMOVE, POINT{x, 84});
  Mouse(WM_LBUTTONUP, POINT{x, 80});
  {
    SCOPED_TRACE("drag switching the band on");
    gestureedits::ExpectOneEditEach(host, {Fx::kFreq + 1, Fx::kGain + 1, Fx::kBandOn + 1});
  }
  host.ClearCalls();
  Click(HandleCentre(4));
  SCOPED_TRACE("click");
  gestureedits::ExpectOneEditEach(host, {Fx::kFreq + 4, Fx::kGain + 4});
}

TEST_F(SixBandEditorTest, ADragReleasedOverTheModifiedIndicatorKeepsTheEdit) {
  Mouse(WM_LBUTTONDOWN, HandleCentre(2));
  Mouse(WM_MOUSEMOVE, POINT{300, 60});
  Mouse(WM_LBUTTONUP, Centre(kModifiedRect));
  EXPECT_TRUE(effect->IsProgramModified());
  EXPECT_EQ(host.GetParameter(Fx::kGain + 2), 1.0f);  // the release's point: the top edge
  EXPECT_EQ(host.GetParameter(Fx::kBandOn + 2), 1.0f);
  // a press and release on the indicator itself still reverts
  Click(Centre(kModifiedRect));
  EXPECT_FALSE(effect->IsProgramModified());
  EXPECT_EQ(host.GetParameter(Fx::kBandOn + 2), 0.0f);
}

TEST_F(SixBandEditorTest, AClickOnAHandleSetsItsPointOnReleaseAndLeavesTheBandOff) {
  const POINT c = HandleCentre(4);
  const POINT at{c.x + 2, c.y + 3};
  Click(at);
  EXPECT_EQ(host.GetParameter(Fx::kBandOn + 4), 0.0f);
  EXPECT_NEAR(host.GetParameter(Fx::kGain + 4), NormGain(-3 * 42.0 / 135), 1e-6);
  EXPECT_FLOAT_EQ(host.GetParameter(Fx::kFreq + 4),
                  static_cast<float>((window->Graph().Drag(at.x, at.y).frequency - 20) / 19980));
  EXPECT_FALSE(Automated(Fx::kBandOn + 4));
}

TEST_F(SixBandEditorTest, TheTypeTextCyclesThroughTheFiveTypes) {
  const char* expected[] = {"H-SH", "LPF", "HPF", "L-SH", "PK"};
  for (const char* text : expected) {
    Click(Centre(TypeTextRect(3)));
    EXPECT_EQ(Display(Fx::kType + 3), text);
  }
  EXPECT_EQ(host.CallsOf(audioMasterAutomate).size(), 5u);
}

TEST_F(SixBandEditorTest, ValuePopupsShowAndTakeTenthsOfTheUnit) {
  struct Case {
    RECT field;
    int32_t param;
    int popupId;
    const char* opens;
    const char* typed;
    const char* shown;
  } cases[] = {
      {FreqTextRect(0), Fx::kFreq, 250, "2000", "123", "20.0"},      // 12.3 Hz is limited to 20 Hz
      {GainTextRect(1), Fx::kGain + 1, 271, "0", "-35", "-3.5"},     // a minus sign can be typed
      {QTextRect(2), Fx::kQ + 2, 262, "6", "25", "2.5"},             // Q 0.6 opens as 6
      {kInputTextRect, Fx::kInput, 210, "0", "-60", "-6.0"},         // levels in dB
      {kOutputTextRect, Fx::kOutput, 211, "0", "999", "6.0"},        // limited to the top
  };
  for (const Case& c : cases) {
    Click(Centre(c.field));
    framework::CQVTFloatEditWnd& popup = window->ValuePopup();
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u) << c.typed;
    EXPECT_EQ(window->editingParam(), c.param);
    EXPECT_EQ(window->PopupId(), c.popupId);
    char text[50] = {};
    popup.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, c.opens) << c.typed;
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window->SendMessage(framework::kValueEntered, 0, 0);
    EXPECT_EQ(Display(c.param), c.shown) << c.typed;
    EXPECT_TRUE(Automated(c.param)) << c.typed;
    EXPECT_EQ(window->editingParam(), -1);
    EXPECT_EQ(window->PopupId(), -1);
  }
}

TEST_F(SixBandEditorTest, ThePowerSwitchRestoresTheProgramWithShiftAndTheBankWithCtrl) {
  auto change = [&](int program) {
    host.Dispatch(effSetProgram, 0, program);
    host.SetParameter(Fx::kGain + 1, 0.9f);
    host.SetParameter(Fx::kQ + 4, 0.7f);
  };
  change(1);
  change(0);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Click(Centre(kPowerRect));
  winui::SetSimulatedKeyState(VK_SHIFT, false);
  EXPECT_EQ(Record(0), FactoryRecord(0));
  EXPECT_NE(Record(1), FactoryRecord(1));
  EXPECT_EQ(host.GetParameter(Fx::kGain + 1), 0.5f);

  change(0);
  winui::SetSimulatedKeyState(VK_CONTROL, true);
  Click(Centre(kPowerRect));
  for (int p : {0, 1}) EXPECT_EQ(Record(p), FactoryRecord(p)) << p;
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  EXPECT_FALSE(effect->IsProgramModified());
  Render();
  EXPECT_EQ(window->power.state, 1);
  EXPECT_FLOAT_EQ(window->gainKnobs[1].value, 0.5f);
}

TEST_F(SixBandEditorTest, TheProgramMenuCopiesAProgramAndWritesTheBank) {
  host.Dispatch(effSetProgram, 0, 5);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetParameter(Fx::kGain + 3, 0.8f);
  host.Dispatch(effSetProgram, 0, 5);
  window->SendMessage(WM_COMMAND, 1010 + 2, 0);
  EXPECT_EQ(host.Dispatch(effGetProgram), 5);
  EXPECT_EQ(host.GetParameter(Fx::kGain + 3), 0.8f);
  EXPECT_TRUE(std::filesystem::exists(temp.path() + "/appdata/Brannox/EFX/SixVivaDADef.fxb"));
}

TEST_F(SixBandEditorTest, TheSpectrumShowsAToneAtItsBinAndLevel) {
  const double bin = 70, rate = 44100, n = 2048, amplitude = 0.5;
  std::vector<float> l(512), r(512);
  const uint16_t before = effect->Spectrum().AnalysisCounter();
  for (int start = 0; effect->Spectrum().AnalysisCounter() == before && start < 100 * 512; start += 512) {
    for (int i = 0; i < 512; ++i)
      l[static_cast<size_t>(i)] = r[static_cast<size_t>(i)] =
          static_cast<float>(amplitude * std::sin(2 * M_PI * bin / n * (start + i)));
    host.Process(l, r);
  }
  ASSERT_NE(effect->Spectrum().AnalysisCounter(), before);
  Render();
  // a Hann window gives a bin-centred tone A N / 4; the bin is drawn at the next bin's frequency
  const int x = static_cast<int>(window->Graph().X((bin + 1) * rate / n));
  const int y = 49 - static_cast<int>(1.125 * 20 * std::log10(amplitude / 4));
  EXPECT_TRUE(ColourNear(x, y, 0x484848, 1)) << x << "," << y;
  EXPECT_FALSE(ColourNear(x + 60, y, 0x484848, 3));
  EXPECT_NEAR(window->meterDb[2], -6.0f, 0.01f);  // 0.5 at 6 dB per doubling
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/six_band_spectrum.png"));
}

TEST_F(SixBandEditorTest, ARateChangeWhileOpenIsTakenOnTheWindowsThread) {
  struct Case {
    float rate;
    double top, lastLabel;
  } cases[] = {{48000, 24000, 20000}, {96000, 48000, 40000}, {192000, 96000, 80000}, {32000, 16000, 10000}};
  std::vector<float> l(512, 0.1f), r(512, 0.1f);
  for (const Case& c : cases) {
    const double before = window->Graph().Rate();
    std::thread other([&] { host.Dispatch(effSetSampleRate, 0, 0, nullptr, c.rate); });
    other.join();
    EXPECT_EQ(window->Graph().Rate(), before);  // nothing the window paints from changed under it
    for (int i = 0; i < 40; ++i) host.Process(l, r);
    Render();
    EXPECT_EQ(window->Graph().Rate(), c.rate);
    EXPECT_EQ(window->Graph().TopFrequency(), c.top);
    EXPECT_EQ(window->Graph().Labels().back().frequency, c.lastLabel);
    EXPECT_EQ(window->Graph().BinCount(), effect->Spectrum().Size() / 2) << c.rate;
  }
  // at 32 kHz a band at 20 kHz has its handle at the right edge
  host.SetParameter(Fx::kFreq + 5, 1.0f);
  EXPECT_EQ(HandleCentre(5).x, 535);
}

TEST_F(SixBandEditorTest, PaintsWhileAnotherThreadChangesTheRate) {
  std::atomic<bool> done{false};
  std::thread other([&] {
    std::vector<float> l(512, 0.2f), r(512, 0.2f);
    for (int k = 0; k < 30; ++k) {
      host.Dispatch(effSetSampleRate, 0, 0, nullptr, k % 3 == 0 ? 192000.0f : k % 3 == 1 ? 44100.0f : 96000.0f);
      for (int i = 0; i < 20; ++i) host.Process(l, r);
    }
    done = true;
  });
  while (!done) Render();
  other.join();
  Render();
  EXPECT_EQ(window->Graph().BinCount(), effect->Spectrum().Size() / 2);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(SixBandEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 18); }

}  // namespace
