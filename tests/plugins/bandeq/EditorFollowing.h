// What the two-band, graphic and filter editors share in how they show the
// effect's power switch and level texts (parameters 0, 2 and 1): a value the
// window typed shows at once, a value the host set shows after the next idle,
// whatever a paint of another area saw in between.
#pragma once

#include <gtest/gtest.h>

#include "TestHost.h"
#include "framework/gui/EditorWindow.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace bandeq {

inline bool AreaDiffers(const juce::Image& a, const juce::Image& b, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) return true;
  return false;
}

inline void ExpectPowerAndLevelsFollowTheEffect(TestHost& host, framework::EditorWindow& window,
                                                const framework::CNewBitmapSwitch& power, const RECT& inputText,
                                                const RECT& outputText, const RECT& elsewhere) {
  const HWND hwnd = window.GetSafeHwnd();
  window.ShowWindow(SW_SHOW);  // only shown windows take paints
  const juce::Image opened = winui::RenderWindow(hwnd);

  const POINT field{(outputText.left + outputText.right) / 2, (outputText.top + outputText.bottom) / 2};
  winui::SimulateMouseInput(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, field);
  winui::SimulateMouseInput(hwnd, WM_LBUTTONUP, 0, field);
  ASSERT_NE(window.ValuePopup().GetStyle() & WS_VISIBLE, 0u);
  window.ValuePopup().Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("-123"));
  window.SendMessage(framework::kValueEntered, 0, 0);
  const juce::Image typed = winui::RenderWindow(hwnd);  // no idle in between
  EXPECT_TRUE(AreaDiffers(opened, typed, outputText)) << "the typed level's text";

  ASSERT_EQ(power.state, 1);
  host.SetParameter(0, 0.0f);
  host.SetParameter(2, 0.25f);
  window.InvalidateRect(&elsewhere, FALSE);
  winui::RenderWindow(hwnd);  // a paint of another area before the idle
  host.Dispatch(effEditIdle);
  const juce::Image followed = winui::RenderWindow(hwnd);
  EXPECT_EQ(power.state, 0);
  EXPECT_TRUE(AreaDiffers(typed, followed, power.hitRect)) << "the power switch";
  EXPECT_TRUE(AreaDiffers(typed, followed, inputText)) << "the input level's text";
  EXPECT_FALSE(AreaDiffers(typed, followed, outputText));
}

}  // namespace bandeq
