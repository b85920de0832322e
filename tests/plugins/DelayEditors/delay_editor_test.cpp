// The dual delay's panel editor opened headless by the scripted host: the
// window is the layout's size and paints; a parameter the host changes from
// another thread (automation, or the tap delay's own tempo sync on the audio
// thread) only reaches the controls on the editor's idle, on this thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "TestHost.h"
#include "dualdelay/DualDelayWithEditor.h"
#include "moddelay/ModDelayWithEditor.h"
#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Session.h"

namespace {

struct Case {
  const char* name;
  VstPluginEntry entry;
  const framework::PanelLayout& (*layout)();
  int32_t knobParam;  // a continuous parameter shown as a knob
};

template <class Effect>
AEffect* Entry(audioMasterCallback host) {
  return framework::CreateEffect<Effect>(host);
}

const Case kCases[] = {
    {"dualdelay", &Entry<dualdelay::DualDelayWithEditor>, &dualdelay::EditorLayout, dualdelay::kWetR},
};

class DelayEditor : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(GetParam().entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Dispatch(effSetBlockSize, 0, 256);
    host.Resume();
    ASSERT_NE(host.effect()->flags & effFlagsHasEditor, 0);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    auto* shell = static_cast<framework::EffectShell*>(static_cast<AudioEffect*>(host.effect()->object));
    editor = static_cast<framework::PanelEditor*>(shell->getEditor());
    ASSERT_NE(editor->PanelWindow(), nullptr);
    image = winui::RenderWindow(editor->PanelWindow()->GetSafeHwnd());  // the first paint
  }
  void TearDown() override { host.Dispatch(effEditClose); }

  TestHost host;
  framework::PanelEditor* editor = nullptr;
  juce::Image image;
};

TEST_P(DelayEditor, OpensAtTheLayoutsSizeAndPaints) {
  ERect* rect = nullptr;
  ASSERT_EQ(host.Dispatch(effEditGetRect, 0, 0, &rect), 1);
  const framework::PanelLayout& layout = GetParam().layout();
  EXPECT_EQ(rect->right - rect->left, layout.Width());
  EXPECT_EQ(rect->bottom - rect->top, layout.Height());
  EXPECT_TRUE(editor->PanelWindow()->painted());
  EXPECT_EQ(image.getWidth(), layout.Width());
  EXPECT_EQ(image.getHeight(), layout.Height());
  // Every parameter of the layout has its control.
  for (const framework::PanelItem& item : layout.items) {
    if (item.kind == framework::kPanelSwitch) EXPECT_NE(editor->PanelWindow()->SwitchOf(item.param), nullptr) << item.caption;
    else if (item.kind == framework::kPanelKnob) EXPECT_NE(editor->PanelWindow()->KnobOf(item.param), nullptr) << item.caption;
    else EXPECT_GE(framework::PanelChoiceCount(item), 2) << item.caption;
  }
  ASSERT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().name + "_editor.png"));
}

TEST_P(DelayEditor, HostAutomationFromAnotherThreadMovesTheControlOnIdle) {
  const int32_t param = GetParam().knobParam;
  framework::CQVTNewBitmapTumamiDC* knob = editor->PanelWindow()->KnobOf(param);
  ASSERT_NE(knob, nullptr);
  const float before = knob->value;
  std::thread automation([&] { host.SetParameter(param, 0.75f); });
  automation.join();
  EXPECT_EQ(knob->value, before);  // nothing drawn from the other thread
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(knob->value, 0.75f);
  std::thread power([&] { host.SetParameter(0, 0.0f); });
  power.join();
  host.Dispatch(effEditIdle);
  EXPECT_EQ(editor->PanelWindow()->SwitchOf(0)->state, 0);
}

// A loud block lifts the meters to 6 x log2 of its peaks; without blocks they
// fall by a quarter of a decibel per idle down to the floor.
TEST_P(DelayEditor, MetersShowTheLastBlocksPeaksAndFall) {
  framework::ParamPanelWindow* window = editor->PanelWindow();
  ASSERT_TRUE(window->Layout().meters);
  for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
  std::vector<float> l(256, 0.0f), r(256, 0.0f);
  l[10] = 0.5f;
  r[20] = 0.25f;
  host.Process(l, r);
  host.Dispatch(effEditIdle);
  // (the input gains at 0 dB are within 1e-4 of unity)
  EXPECT_NEAR(window->MeterDb(0), -6.0f, 0.01f);
  EXPECT_NEAR(window->MeterDb(1), -12.0f, 0.01f);
  const float in = window->MeterDb(0);
  EXPECT_GT(window->MeterDb(2), -38.0f);  // the dry half of the impulse at least
  const float out = window->MeterDb(2);
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(window->MeterDb(0), in - 0.25f);
  EXPECT_FLOAT_EQ(window->MeterDb(2), out - 0.25f);
  for (int i = 0; i < 200; ++i) host.Dispatch(effEditIdle);
  for (int m = 0; m < 4; ++m) EXPECT_FLOAT_EQ(window->MeterDb(m), -38.0f) << m;
  const juce::Image lit = winui::RenderWindow(window->GetSafeHwnd());
  EXPECT_EQ(lit.getWidth(), window->Layout().Width());
}

INSTANTIATE_TEST_SUITE_P(Plugins, DelayEditor, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ModDelayEditor, TheTimeModeActsOnTheDelayOnlyWhileTheWindowIsOpen) {
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry<moddelay::ModDelayWithEditor>));
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Resume();
  auto* effect = static_cast<moddelay::ModDelayWithEditor*>(static_cast<AudioEffect*>(host.effect()->object));
  host.SetParameter(moddelay::kDelayTime, 100.0f / 8000.0f);
  host.SetParameter(moddelay::kTimeMode, 0.5f);  // BPM, window closed: the delay stays
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 100.0f);
  host.SetParameter(moddelay::kTimeMode, 0.0f);
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  host.SetParameter(moddelay::kTimeMode, 0.5f);  // a quarter at 120 BPM
  EXPECT_FLOAT_EQ(effect->Engine().DelayMs(), 500.0f);
  const std::vector<uint8_t> record = host.GetChunk(true);
  float stored = 0.0f;
  std::memcpy(&stored, record.data() + moddelay::kDelayTime * 4, 4);
  EXPECT_FLOAT_EQ(stored, 500.0f / 8000.0f);
  host.Dispatch(effEditClose);
}

// The choice items of the delays: segments pick by row, menus list the
// choices with the current one checked; the host hears each pick.
class ChoiceControls : public ::testing::Test {
 protected:
  void Open(VstPluginEntry entry) {
    ASSERT_TRUE(host.Create(entry));
    host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    host.Resume();
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    auto* shell = static_cast<framework::EffectShell*>(static_cast<AudioEffect*>(host.effect()->object));
    window = static_cast<framework::PanelEditor*>(shell->getEditor())->PanelWindow();
    winui::RenderWindow(window->GetSafeHwnd());
  }
  void TearDown() override {
    winui::SetPopupMenuResponder(previous);
    host.Dispatch(effEditClose);
  }
  size_t ItemOf(int32_t param) const {
    const auto& items = window->Layout().items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].param == param) return i;
    ADD_FAILURE() << "no item for " << param;
    return 0;
  }
  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  void ClickSwitch(int32_t param) {
    const RECT r = window->Layout().Control(ItemOf(param));
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void ClickSegment(int32_t param, int choice) {
    const RECT r = window->Layout().Segment(ItemOf(param), choice);
    Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Opens the menu of param, records its items and answers with choice (0: none).
  void PickFromMenu(int32_t param, UINT choice) {
    items.clear();
    winui::PopupMenuResponder old = winui::SetPopupMenuResponder([this, choice](const winui::PopupMenuRequest& req) {
      CMenu* menu = CMenu::FromHandle(req.menu);
      for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        std::string text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const bool checked = (menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back((checked ? "*" : "") + text + "=" + std::to_string(menu->GetMenuItemID(i)));
      }
      return choice;
    });
    if (!responderSet) previous = std::move(old);
    responderSet = true;
    const RECT r = window->Layout().Control(ItemOf(param));
    Click(POINT{r.left + 4, r.top + 4});
  }
  bool Automated(int32_t param, float value) const {
    for (const HostCallRecord& c : host.CallsOf(audioMasterAutomate))
      if (c.index == param && c.opt == value) return true;
    return false;
  }

  TestHost host;
  framework::ParamPanelWindow* window = nullptr;
  winui::PopupMenuResponder previous;
  bool responderSet = false;
  std::vector<std::string> items;
};

TEST_F(ChoiceControls, AHostChangeRedrawsTheChoiceOnIdle) {
  Open(&Entry<dualdelay::DualDelayWithEditor>);
  const size_t note = ItemOf(dualdelay::kNoteR);
  const RECT r = window->Layout().Control(note);
  const juce::Image before = winui::RenderWindow(window->GetSafeHwnd());
  std::thread automation([&] { host.SetParameter(dualdelay::kNoteR, 0.0f); });  // "1/64"
  automation.join();
  host.Dispatch(effEditIdle);
  EXPECT_EQ(window->ChoiceOf(note), 0);
  const juce::Image after = winui::RenderWindow(window->GetSafeHwnd());
  int changed = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) changed += before.getPixelAt(x, y) != after.getPixelAt(x, y) ? 1 : 0;
  EXPECT_GT(changed, 0);
  // The input selectors are segments too: the right line takes "L + R".
  ClickSegment(dualdelay::kInputSelR, 2);
  EXPECT_FLOAT_EQ(host.effect()->getParameter(host.effect(), dualdelay::kInputSelR), 1.0f);
}

}  // namespace
