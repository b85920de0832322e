// The delay plug-ins' editors opened headless by the scripted host: the
// window is the layout's size and paints; a parameter the host changes from
// another thread (automation, or the tap delay's own tempo sync on the audio
// thread) only reaches the controls on the editor's idle, on this thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "TestHost.h"
#include "chorus/ChorusWithEditor.h"
#include "dualdelay/DualDelayWithEditor.h"
#include "moddelay/ModDelayWithEditor.h"
#include "tapdelay/TapDelayWithEditor.h"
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
    {"moddelay", &Entry<moddelay::ModDelayWithEditor>, &moddelay::EditorLayout, moddelay::kDepth},
    {"dualdelay", &Entry<dualdelay::DualDelayWithEditor>, &dualdelay::EditorLayout, dualdelay::kWetR},
    {"tapdelay", &Entry<tapdelay::TapDelayWithEditor>, &tapdelay::EditorLayout, tapdelay::kFilterQ + 3},
    {"chorus", &Entry<chorus::ChorusWithEditor>, &chorus::EditorLayout, chorus::kRate},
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
    if (item.isSwitch) EXPECT_NE(editor->PanelWindow()->SwitchOf(item.param), nullptr) << item.caption;
    else EXPECT_NE(editor->PanelWindow()->KnobOf(item.param), nullptr) << item.caption;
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

TEST(TapDelayEditor, TempoSyncOnTheAudioThreadReachesTheTimeKnobsOnIdle) {
  TestHost host;
  ASSERT_TRUE(host.Create(&Entry<tapdelay::TapDelayWithEditor>));
  host.Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  host.Dispatch(effSetBlockSize, 0, 256);
  host.Resume();
  ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
  auto* shell = static_cast<framework::EffectShell*>(static_cast<AudioEffect*>(host.effect()->object));
  auto* editor = static_cast<framework::PanelEditor*>(shell->getEditor());
  winui::RenderWindow(editor->PanelWindow()->GetSafeHwnd());
  host.tempoAnswer = 1200000;
  host.SetParameter(tapdelay::kTempoSync, 1.0f);
  host.Dispatch(effEditIdle);
  std::thread audio([&] {
    std::vector<float> l(256, 0.0f), r(256, 0.0f);
    host.Process(l, r);
  });
  audio.join();
  framework::CQVTNewBitmapTumamiDC* knob = editor->PanelWindow()->KnobOf(tapdelay::kDelayTime + 1);
  ASSERT_NE(knob, nullptr);
  EXPECT_FLOAT_EQ(knob->value, 10.0f / 4000.0f);  // not yet: the window's own thread draws
  host.Dispatch(effEditIdle);
  EXPECT_FLOAT_EQ(knob->value, 1000.0f / 4000.0f);  // tap 1 at two quarters of 120 BPM
  host.Dispatch(effEditClose);
}

}  // namespace
