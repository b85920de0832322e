// The compressor-and-gate editor opened by the scripted host headless: its
// panel renders from the records, the idle carries host changes to the
// controls, mouse and typed edits reach the host, a double click resets a
// knob for good, the menu, Save and power restores act on the banks, and the
// meters follow the audio.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "CompressorBEditor.h"
#include "TestHost.h"
#include "PanelCaptionCheck.h"
#include "framework/BankFile.h"
#include "framework/PresetFolder.h"
#include "framework/gui/PresetSaveDialog.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"
#include "winui/WinKeys.h"
#include "winui/WinMessages.h"
#include "winui/WinUserConst.h"

namespace {

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<CompressorBWithEditor>(host); }

using C = CompressorB;

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class CompressorBEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from the default programs, whatever the last one saved.
    framework::GetPresetFolder();
    char path[framework::kFolderTextSize] = {};
    if (framework::ComposePath(path, framework::PresetFolderPath(), "DynGateDef.fxb")) std::filesystem::remove(path);
    ASSERT_TRUE(host.Create(&Entry));
    fx = static_cast<CompressorBWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
    host.Dispatch(effOpen);
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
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
  // The frame a marked strip shows: its top-left pixel's red is 4 x frame.
  int FrameAt(int x, int y) { return static_cast<int>(Pixel(x, y) >> 16) / 4; }
  // A pixel 40 pixels up a frame's needle, as the artwork draws it.
  uint32_t NeedleAt(const RECT& dial, int frame) {
    const double a = (-50.0 + 100.0 * frame / 61.0) * 3.14159265358979 / 180.0;
    return Pixel(dial.left + static_cast<int>(93.0 + 40.0 * std::sin(a)) - 12,
                 dial.top + static_cast<int>(80.0 - 40.0 * std::cos(a)) - 6);
  }
  RECT KnobRect(int id) { return window->KnobOf(id)->rectangle; }
  std::string Shown(int id) {
    const CStaticTextDC* t = window->TextOf(id);
    return t != nullptr ? t->Text() : "";
  }
  float LastAutomated(int index) {
    float v = -1.0f;
    for (const auto& c : host.CallsOf(audioMasterAutomate))
      if (c.index == index) v = c.opt;
    return v;
  }
  void Blocks(int count, float level) {
    for (int i = 0; i < count; ++i) {
      std::vector<float> l(512, level), r(512, level);
      host.Process(l, r);
    }
  }

  using CStaticTextDC = framework::older::CStaticTextDC;
  TestHost host;
  CompressorBWithEditor* fx = nullptr;
  compb::CompWindow* window = nullptr;
  juce::Image image;
};

TEST_F(CompressorBEditorTest, PanelRendersWithEveryControlAtItsRecord) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 840);
  EXPECT_EQ(rect->bottom - rect->top, 447);
  image = winui::RenderWindow(Hwnd());
  EXPECT_EQ(image.getWidth(), 840);
  EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/compressor_b_editor.png"));
  EXPECT_EQ(window->Controls().Controls().size(), 39u);
  // The level knobs turn the linear factors: the input's 1.000 is fully
  // clockwise, the output's 1.000 at an eighth of the travel.
  EXPECT_EQ(FrameAt(KnobRect(C::kInputFactor).left, KnobRect(C::kInputFactor).top), 60);
  EXPECT_EQ(FrameAt(KnobRect(C::kOutputFactor).left, KnobRect(C::kOutputFactor).top), 7);
  EXPECT_EQ(FrameAt(KnobRect(C::kGateOpen).left, KnobRect(C::kGateOpen).top), 0);
  EXPECT_EQ(FrameAt(KnobRect(C::kCompThreshold).left, KnobRect(C::kCompThreshold).top), 60);
  struct Text {
    int id;
    const char* shown;
  } texts[] = {{C::kGateOpen, "-100.0"}, {C::kGateAttack, "2.0"},   {C::kGateRatio, "1000.0"},
               {C::kHiCutFreq, "20000"}, {C::kLoCutFreq, "20"},     {C::kInputLevel, "0.0"},
               {C::kOutputLevel, "0.0"}, {C::kCompRatio, "1.0"}};
  for (const Text& t : texts) EXPECT_EQ(Shown(t.id), t.shown) << t.id;
  EXPECT_EQ(window->SwitchOf(C::kOnOff)->value, 1.0f);
  EXPECT_EQ(window->SwitchOf(C::kCompOn)->value, 1.0f);
  EXPECT_EQ(window->SwitchOf(C::kGateOn)->value, 0.0f);
  EXPECT_EQ(window->SwitchOf(C::kGateVu)->value, 0.5f);  // "Reduction"
  EXPECT_EQ(Pixel(compb::kModifiedRect.left + 5, compb::kModifiedRect.top + 5), 0x303030u);  // unchanged
}

TEST_F(CompressorBEditorTest, HostChangesReachTheControlsAtTheNextIdle) {
  host.SetParameter(C::kCompThreshold, 0.25f);
  host.SetParameter(C::kGateOn, 1.0f);
  host.SetParameter(C::kOutputLevel, 1.0f);  // +18 dB moves the output factor to 8.000
  EXPECT_EQ(window->KnobOf(C::kCompThreshold)->value, 1.0f);  // polled, not told
  Idle();
  EXPECT_EQ(window->KnobOf(C::kCompThreshold)->value, 0.25f);
  EXPECT_EQ(Shown(C::kCompThreshold), "-75.0");
  EXPECT_EQ(window->SwitchOf(C::kGateOn)->value, 1.0f);
  EXPECT_EQ(window->KnobOf(C::kOutputFactor)->value, 1.0f);
  EXPECT_EQ(Shown(C::kOutputLevel), "18.0");
  EXPECT_EQ(Pixel(compb::kModifiedRect.left + 5, compb::kModifiedRect.top + 5), 0xF04020u);  // lit
  EXPECT_EQ(FrameAt(KnobRect(C::kCompThreshold).left, KnobRect(C::kCompThreshold).top), 15);
  // A program change and a suspend reach them the same way.
  host.Dispatch(effSetProgram, 0, 3);
  host.Suspend();
  Idle();
  EXPECT_EQ(window->KnobOf(C::kCompThreshold)->value, 1.0f);
  EXPECT_EQ(window->SwitchOf(C::kOnOff)->value, 0.0f);
}

TEST_F(CompressorBEditorTest, AKnobTakesThePointersAngleOnlyWhenReleased) {
  const RECT r = KnobRect(C::kCompThreshold);
  const POINT c = {r.left + 12, r.top + 12};
  Mouse(WM_LBUTTONDOWN, POINT{r.right - 1, c.y});  // 270 degrees
  EXPECT_EQ(host.GetParameter(C::kCompThreshold), 1.0f);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  Mouse(WM_LBUTTONUP, POINT{r.right - 1, c.y});
  EXPECT_NEAR(host.GetParameter(C::kCompThreshold), 0.8f, 1e-6);
  EXPECT_NEAR(LastAutomated(C::kCompThreshold), 0.8f, 1e-6);
  // A drag follows the pointer and the release ends it.
  Mouse(WM_LBUTTONDOWN, POINT{c.x, r.top});
  Mouse(WM_MOUSEMOVE, POINT{r.left, c.y});  // 90 degrees
  EXPECT_NEAR(host.GetParameter(C::kCompThreshold), 0.2f, 1e-6);
  Mouse(WM_LBUTTONUP, POINT{r.left, c.y});
  Mouse(WM_MOUSEMOVE, POINT{c.x, r.top});
  EXPECT_NEAR(host.GetParameter(C::kCompThreshold), 0.2f, 1e-6);
  Idle();
  EXPECT_EQ(Shown(C::kCompThreshold), "-80.0");
  // The output knob's far end is a factor of 8.000, shown as +18.0 dB.
  const RECT o = KnobRect(C::kOutputFactor);
  Click(POINT{o.left + 18, o.bottom - 1});
  EXPECT_EQ(fx->Record(C::kOutputFactor).GetIntValue(), 8000);
  EXPECT_EQ(host.GetParameter(C::kOutputLevel), 1.0f);
  EXPECT_EQ(LastAutomated(C::kOutputLevel), 1.0f);
  Idle();
  EXPECT_EQ(Shown(C::kOutputLevel), "18.0");
}

// The release that ends a double click used to turn the knob back to the
// pointer; and a release over a knob set it though the press was elsewhere.
TEST_F(CompressorBEditorTest, OnlyTheControlThatTookThePressHandlesTheRelease) {
  const RECT r = KnobRect(C::kCompThreshold);
  const POINT right = {r.right - 1, r.top + 12};
  Mouse(WM_LBUTTONDOWN, right);
  Mouse(WM_LBUTTONUP, right);
  ASSERT_NEAR(host.GetParameter(C::kCompThreshold), 0.8f, 1e-6);
  Mouse(WM_LBUTTONDBLCLK, right);
  EXPECT_EQ(host.GetParameter(C::kCompThreshold), 1.0f);  // the default, 0.0 dB
  Mouse(WM_LBUTTONUP, right);
  EXPECT_EQ(host.GetParameter(C::kCompThreshold), 1.0f);
  EXPECT_EQ(LastAutomated(C::kCompThreshold), 1.0f);
  EXPECT_FALSE(window->KnobOf(C::kCompThreshold)->IsTracking());
  Idle();
  EXPECT_EQ(Shown(C::kCompThreshold), "0.0");
  EXPECT_EQ(FrameAt(r.left, r.top), 60);
  // Pressed on the background, released over a knob: nothing changes.
  host.ClearCalls();
  const RECT g = KnobRect(C::kGateOpen);
  Mouse(WM_LBUTTONDOWN, POINT{420, 20});
  Mouse(WM_MOUSEMOVE, POINT{g.right - 1, g.top + 12});
  Mouse(WM_LBUTTONUP, POINT{g.right - 1, g.top + 12});
  EXPECT_EQ(host.GetParameter(C::kGateOpen), 0.0f);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
  // A double click on a switch is two presses: it ends where it began.
  const POINT gateOn = Centre(window->SwitchOf(C::kGateOn)->rectangle);
  Mouse(WM_LBUTTONDOWN, gateOn);
  Mouse(WM_LBUTTONUP, gateOn);
  Mouse(WM_LBUTTONDBLCLK, gateOn);
  Mouse(WM_LBUTTONUP, gateOn);
  EXPECT_EQ(host.GetParameter(C::kGateOn), 0.0f);
  ASSERT_EQ(host.CallsOf(audioMasterAutomate).size(), 2u);
  EXPECT_EQ(host.CallsOf(audioMasterAutomate)[0].opt, 1.0f);
}

TEST_F(CompressorBEditorTest, ATypedValueIsClampedAndReported) {
  struct Case {
    const char* typed;
    int ticks;
  } cases[] = {{"-20.5", -205}, {"-250", -1000}, {"7", 0}, {"abc", 0}};
  CStaticTextDC* text = window->TextOf(C::kCompThreshold);
  for (const Case& c : cases) {
    Click(Centre(text->rectangle));
    ASSERT_NE(text->PopupEdit(), nullptr);
    ASSERT_TRUE((text->PopupEdit()->GetStyle() & WS_VISIBLE) != 0);
    text->PopupEdit()->SetWindowText("");
    for (const char* p = c.typed; *p != 0; ++p)
      winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(),
                              juce::KeyPress(*p, juce::ModifierKeys(), static_cast<juce::juce_wchar>(*p)));
    winui::SimulateKeyInput(text->PopupEdit()->GetSafeHwnd(), juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(fx->Record(C::kCompThreshold).GetIntValue(), c.ticks) << c.typed;
    EXPECT_FLOAT_EQ(LastAutomated(C::kCompThreshold), fx->Record(C::kCompThreshold).GetValue()) << c.typed;
  }
  // A press elsewhere hides an open entry unapplied.
  Click(Centre(text->rectangle));
  Click(POINT{420, 20});
  EXPECT_FALSE((text->PopupEdit()->GetStyle() & WS_VISIBLE) != 0);
}

TEST_F(CompressorBEditorTest, MeterSelectorsPickTheThirdUnderThePointer) {
  struct Case {
    int dx;
    float value;
  } cases[] = {{100, 1.0f}, {10, 0.0f}, {50, 0.5f}, {135, 0.0f}, {136, 0.0f}, {134, 1.0f}};
  for (const Case& c : cases) {
    Click(POINT{compb::kGateSelectorRect.left + c.dx, compb::kGateSelectorRect.top + 5});
    EXPECT_EQ(host.GetParameter(C::kGateVu), c.value) << c.dx;
    EXPECT_EQ(window->SwitchOf(C::kGateVu)->value, c.value) << c.dx;
  }
  Click(POINT{compb::kCompSelectorRect.left + 100, compb::kCompSelectorRect.top + 40});
  EXPECT_EQ(host.GetParameter(C::kCompVu), 1.0f);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());  // the meter sources are not automated
}

TEST_F(CompressorBEditorTest, ShiftOrCtrlOnThePowerSwitchRestoresFromTheFactoryBank) {
  host.SetParameter(C::kCompThreshold, 0.2f);
  host.Dispatch(effSetProgram, 0, 2);
  host.SetParameter(C::kGateOpen, 0.5f);
  host.Dispatch(effSetProgram, 0, 0);
  const POINT power = Centre(window->SwitchOf(C::kOnOff)->rectangle);
  winui::SetSimulatedKeyState(VK_SHIFT, true);
  Click(power);
  winui::SetSimulatedKeyState(VK_SHIFT, false);
  EXPECT_EQ(host.GetParameter(C::kCompThreshold), 1.0f);
  EXPECT_EQ(host.GetParameter(C::kOnOff), 1.0f);  // as the factory program has it
  Idle();
  EXPECT_EQ(window->SwitchOf(C::kOnOff)->value, 1.0f);
  EXPECT_EQ(window->KnobOf(C::kCompThreshold)->value, 1.0f);
  host.Dispatch(effSetProgram, 0, 2);
  EXPECT_EQ(host.GetParameter(C::kGateOpen), 0.5f);  // the other programs stay
  winui::SetSimulatedKeyState(VK_CONTROL, true);
  Click(power);
  winui::SetSimulatedKeyState(VK_CONTROL, false);
  EXPECT_EQ(host.GetParameter(C::kGateOpen), 0.0f);
  EXPECT_EQ(fx->WorkingBank(), fx->FactoryBank());
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
}

TEST_F(CompressorBEditorTest, TheProgramMenuCopiesTheChosenProgramOverTheCurrentOne) {
  host.Dispatch(effSetProgram, 0, 2);
  char name[] = "Loud";
  host.Dispatch(effSetProgramName, 0, 0, name);
  host.SetParameter(C::kCompRatio, 0.5f);
  host.Dispatch(effSetProgram, 0, 0);
  int count = 0;
  UINT currentState = 0;
  POINT at{};
  bool pressed = false;
  const winui::PopupMenuResponder previous = winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& r) {
    CMenu* menu = CMenu::FromHandle(r.menu);
    count = menu->GetMenuItemCount();
    currentState = menu->GetMenuState(1010, MF_BYCOMMAND);
    at = r.point;
    pressed = window->SwitchOf(compb::kProgramButtonId)->value == 1.0f;
    return 1012u;
  });
  Click(Centre(compb::kProgramButtonRect));
  winui::SetPopupMenuResponder(previous);
  EXPECT_EQ(count, 32);
  EXPECT_NE(currentState & MF_CHECKED, 0u);
  EXPECT_NE(currentState & MF_GRAYED, 0u);
  POINT expected = compb::kMenuAt;
  window->ClientToScreen(&expected);
  EXPECT_EQ(at.x, expected.x);
  EXPECT_EQ(at.y, expected.y);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(window->SwitchOf(compb::kProgramButtonId)->value, 0.0f);
  EXPECT_EQ(host.Dispatch(effGetProgram), 0);
  EXPECT_EQ(host.GetParameter(C::kCompRatio), 0.5f);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Loud");
  EXPECT_EQ(fx->IsProgramModified(), 1);
  // The default bank file is rewritten at once, with the current slot replaced.
  char path[framework::kFolderTextSize] = {};
  ASSERT_TRUE(framework::ComposePath(path, framework::PresetFolderPath(), "DynGateDef.fxb"));
  std::vector<uint8_t> stored;
  ASSERT_EQ(framework::ReadBankFile(path, C::kUniqueId, C::kBankBytes, &stored), framework::BankRead::kLoaded);
  EXPECT_EQ(std::memcmp(stored.data() + 92, "Loud", 5), 0);
  Idle();
  EXPECT_EQ(Pixel(compb::kModifiedRect.left + 5, compb::kModifiedRect.top + 5), 0xF04020u);
  // A click on the lit lamp reverts the program.
  Click(POINT{compb::kModifiedRect.left + 5, compb::kModifiedRect.top + 5});
  EXPECT_EQ(fx->IsProgramModified(), 0);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Empty");
}

TEST_F(CompressorBEditorTest, AFailedBankFileWriteShowsTheModulesMessage) {
  char path[framework::kFolderTextSize] = {};
  ASSERT_TRUE(framework::ComposePath(path, framework::PresetFolderPath(), "DynGateDef.fxb"));
  std::filesystem::remove(path);
  ASSERT_TRUE(std::filesystem::create_directory(path));  // in the file's way
  std::vector<winui::MessageBoxRequest> shown;
  const auto previous = winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
    shown.push_back(r);
    return IDOK;
  });
  const auto previousMenu = winui::SetPopupMenuResponder([](const winui::PopupMenuRequest&) { return 1011u; });
  Click(Centre(compb::kProgramButtonRect));
  winui::SetPopupMenuResponder(previousMenu);
  winui::SetMessageBoxResponder(previous);
  std::filesystem::remove(path);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "ファイルの保存に失敗しました。");
  EXPECT_EQ(shown[0].owner, Hwnd());
  EXPECT_EQ(fx->IsProgramModified(), 0);  // program 1 holds the same defaults
}

TEST_F(CompressorBEditorTest, AReleaseBelowTheDrawnSaveButtonOpensTheJapaneseSaveDialog) {
  host.SetParameter(C::kCompRatio, 0.25f);
  std::string caption;
  juce::MessageManager::callAsync([&] {
    HWND dialog = ::GetActiveWindow();
    CWnd* focus = CWnd::GetFocus();
    if (dialog == nullptr && focus != nullptr) dialog = ::GetParent(focus->GetSafeHwnd());
    CWnd* d = CWnd::FromHandle(dialog);
    ASSERT_NE(d, nullptr);
    d->GetWindowText(caption);
    d->SendDlgItemMessage(framework::kPresetListId, CB_SETCURSEL, 4);
    d->SendMessage(WM_COMMAND, MAKEWPARAM(framework::kPresetListId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(d->GetDlgItem(framework::kPresetListId)->GetSafeHwnd()));
    d->SetDlgItemText(framework::kPresetNameId, "Vocal");
    d->SendMessage(WM_COMMAND, IDOK);
  });
  Click(POINT{290, 50});
  EXPECT_EQ(caption, "プリセットの保存");
  EXPECT_EQ(host.Dispatch(effGetProgram), 4);
  EXPECT_EQ(host.DispatchText(effGetProgramName), "Vocal");
  EXPECT_EQ(host.GetParameter(C::kCompRatio), 0.25f);
  EXPECT_EQ(fx->IsProgramModified(), 0);
}

TEST_F(CompressorBEditorTest, MetersFollowTheAudioAndFallWithoutIt) {
  host.SetParameter(C::kGateOn, 1.0f);
  Blocks(30, 0.5f);
  Idle();
  const auto& bars = window->BarLevels();
  EXPECT_NEAR(bars[0], 6.0 * std::log2(0.5 * 1.00005), 1e-3);
  EXPECT_NEAR(bars[2], 6.0 * std::log2(0.5 * 1.00005 * 1.00005), 1e-3);
  EXPECT_NEAR(window->GateNeedle(), 1.0, 1e-3);  // "Reduction": the gate is open
  EXPECT_EQ(FrameAt(compb::kGateDial.left, compb::kGateDial.top), 43);
  host.SetParameter(C::kCompVu, 0.0f);  // "IN"
  Idle();
  EXPECT_NEAR(window->CompNeedle(), 0.5, 1e-3);
  // Only the needle's part of the dial is repainted: the old needle is gone, the new one drawn.
  EXPECT_EQ(NeedleAt(compb::kCompDial, 43), 0xD8D2B8u);
  EXPECT_EQ(NeedleAt(compb::kCompDial, compb::CompWindow::NeedleFrame(0.5)), 0x101010u);
  // Off while the host goes on processing: the bars drop at once, the needles stay.
  host.SetParameter(C::kOnOff, 0.0f);
  Blocks(1, 0.5f);
  Idle();
  EXPECT_EQ(bars[0], compb::kBarFloorDb);
  EXPECT_NEAR(window->CompNeedle(), 0.5, 1e-3);
  // Without processing they fall 0.25 dB an idle.
  host.SetParameter(C::kOnOff, 1.0f);
  Blocks(1, 1.0f);
  Idle();
  const double top = bars[0];
  Idle(4);
  EXPECT_NEAR(bars[0], top - 1.0, 1e-9);
  Idle(400);
  EXPECT_EQ(bars[0], compb::kBarFloorDb);
}

TEST(CompressorBDial, TheInvalidatedPartFollowsTheNeedle) {
  const RECT dial = compb::kGateDial;  // 162 wide: halves of 84, quarters of 21
  struct Case {
    double value;
    RECT part;
  } cases[] = {{0.2, {343, 102, 427, 180}},  {0.6, {364, 102, 427, 180}}, {0.7, {421, 102, 484, 180}},
               {1.2, {421, 102, 505, 180}}};
  for (const Case& c : cases) {
    const RECT p = compb::DialPart(dial, c.value);
    EXPECT_EQ(p.left, c.part.left) << c.value;
    EXPECT_EQ(p.right, c.part.right) << c.value;
    EXPECT_EQ(p.top, c.part.top);
    EXPECT_EQ(p.bottom, c.part.bottom);
  }
  EXPECT_EQ(compb::CompWindow::NeedleFrame(1.0), 43);
  EXPECT_EQ(compb::CompWindow::NeedleFrame(1.4), 60);
  EXPECT_EQ(compb::CompWindow::NeedleFrame(-0.1), 0);
}

// The plug-in's name and every control's caption are printed on the panel,
// each inside its rectangle.
TEST_F(CompressorBEditorTest, ThePanelNamesItselfAndEveryControl) { ExpectCaptionsPrinted(window, window->Captions(), 33); }

}  // namespace
