// The value-entry popup: its edit shows value / scale while a text query
// answers the scaled integer, Enter and Escape reach the owner, and an
// editor opens it on a click on a value field and applies what was typed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TestGainEditor.h"
#include "TestHost.h"
#include "framework/gui/FloatEditWnd.h"
#include "framework/gui/SpinEditWnd.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"
#include "winui/WndClass.h"

namespace {

using framework::CNormalFloatEdit;
using framework::CQVTFloatEditWnd;

// By its own style: headless, no window of the editor is ever mapped.
bool Visible(const CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool popupVisible;
  std::string text;  // the edit's text query at that moment
};

// Parent and owner of the popup; records what reaches it.
class Owner : public CWnd {
 public:
  CWnd* popup = nullptr;
  CEdit* edit = nullptr;
  std::vector<Received> received;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == framework::kValueEntered || message == framework::kValueCancelled || message == WM_COMMAND) {
      char text[50] = {};
      edit->SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
      received.push_back({message, wParam, lParam, Visible(*popup), text});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void Type(HWND target, const std::string& keys) {
  for (const char c : keys)
    winui::SimulateKeyInput(target, juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
}

class ValuePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    owner.popup = &popup;
    owner.edit = &popup.Edit();
    ASSERT_TRUE(popup.Create(&owner, &owner, CRect(0, 0, 0, 0), nullptr));
  }
  std::string Shown() {
    char text[320] = {};
    popup.Edit().DefWindowProc(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string Query() {
    char text[50] = {};
    popup.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  HWND EditWindow() { return popup.Edit().GetSafeHwnd(); }
  void Show() {
    popup.ShowWindow(SW_SHOW);
    popup.Edit().SetFocus();
    owner.received.clear();
  }

  Owner owner;
  CQVTFloatEditWnd popup;
};

TEST(ScaledValue, ValueTimesScaleIsTruncatedAndHeldWithin32Bits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    double value, scale;
    int32_t expected;
  } cases[] = {
      {12.34, 10, 123},      {-1.25, 10, -12},          {20000.0, 10, 200000}, {0.0, 100, 0},
      {214748364.7, 10, kMax}, {3e9, 1, kMax},           {-3e9, 1, kMin},       {1.7976931348623157e308, 100, kMax},
      {-1.7976931348623157e308, 100, kMin}, {std::nan(""), 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CNormalFloatEdit::ScaledInteger(c.value, c.scale), c.expected) << c.value << " x " << c.scale;
}

TEST_F(ValuePopupTest, TheEditShowsTheValueAndAnswersItsScaledInteger) {
  struct Case {
    int decimals;  // -1: the edit's own "%.1f" and 10
    const char* set;
    const char* shown;
    const char* query;
  } cases[] = {
      {-1, "123", "12.3", "123"},
      {-1, "12abc", "1.2", "12abc"},  // the given text stays until a keystroke
      {-1, "-5", "-0.5", "-5"},
      {2, "1234", "12.34", "1234"},
      {0, "7", "7", "7"},
      {3, "-1", "-0.001", "-1"},
  };
  for (const Case& c : cases) {
    if (c.decimals >= 0) popup.Edit().SetDecimals(c.decimals);
    popup.Edit().SetWindowText(c.set);
    EXPECT_EQ(Shown(), c.shown) << c.set;
    EXPECT_EQ(Query(), c.query) << c.set;
  }
  popup.Edit().SetDecimals(2);
  EXPECT_STREQ(popup.Edit().Format(), "%.2f");
  EXPECT_EQ(popup.Edit().Scale(), 100.0);
}

TEST_F(ValuePopupTest, TypedTextIsQueriedAsTheTruncatedScaledInteger) {
  struct Case {
    const char* typed;
    BOOL negative;
    const char* shown;
    const char* query;
  } cases[] = {
      {"12.34", TRUE, "12.34", "123"},
      {"-1.25", TRUE, "-1.25", "-12"},
      {"5-", FALSE, "5.0", "50"},        // a refused minus reformats
      {"300000000", TRUE, "300000000", "2147483647"},  // x 10 is past 32 bits: held
  };
  for (const Case& c : cases) {
    popup.SetDigits(12, c.negative);
    popup.SetRangeAndValue(0, -1000, 1000);
    Show();
    popup.Edit().SetSel(0, -1);
    Type(EditWindow(), c.typed);
    EXPECT_EQ(Shown(), c.shown) << c.typed;
    EXPECT_EQ(Query(), c.query) << c.typed;
    EXPECT_TRUE(owner.received.empty()) << c.typed;  // the popup keeps the edit's notices
  }
}

TEST_F(ValuePopupTest, ARangeAndValueShowTheScaledValueAndSetTheArrows) {
  popup.SetRangeAndValue(123, -100, 500);
  EXPECT_EQ(Shown(), "12.3");
  int low = 0;
  int high = 0;
  popup.Spin().GetRange32(low, high);
  EXPECT_EQ(low, -100);
  EXPECT_EQ(high, 500);
  // Past the 16-bit position the edit still shows the whole value.
  popup.SetRangeAndValue(200000, 0, 300000);
  EXPECT_EQ(Shown(), "20000.0");
  EXPECT_EQ(Query(), "200000");
}

TEST_F(ValuePopupTest, ItsSizeFollowsTheDigitsAndTheCharacterExtent) {
  EXPECT_EQ(popup.Chars(), 7);
  EXPECT_TRUE(popup.Edit().m_bNegative);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const CSize a = dc.GetTextExtent(std::string("A"));
  ASSERT_GT(a.cy, 0);
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  const int spin = ::GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(popup.Width(), 2 * edge + 7 * a.cx + spin);
  popup.SetDigits(4, FALSE);
  EXPECT_EQ(popup.Chars(), 5);
  EXPECT_FALSE(popup.Edit().m_bNegative);
  EXPECT_EQ(popup.Width(), 2 * edge + 5 * a.cx + spin);
  EXPECT_EQ(popup.Height(), a.cy + a.cy / 2);
  CRect r;
  popup.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), popup.Width());
  EXPECT_EQ(r.Height(), popup.Height());
  EXPECT_EQ(popup.Edit().GetLimitText(), 5u);
}

TEST_F(ValuePopupTest, EnterReachesTheOwnerWhileShownAndEscapeCancelsAndHides) {
  popup.SetRangeAndValue(123, -100, 500);
  Show();
  winui::SimulateKeyInput(EditWindow(), juce::KeyPress(juce::KeyPress::returnKey));
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].message, framework::kValueEntered);
  EXPECT_EQ(owner.received[0].wParam, 0u);
  EXPECT_EQ(owner.received[0].lParam, 0);
  EXPECT_TRUE(owner.received[0].popupVisible);
  EXPECT_EQ(owner.received[0].text, "123");
  EXPECT_FALSE(Visible(popup));

  Show();
  winui::SimulateKeyInput(EditWindow(), juce::KeyPress(juce::KeyPress::escapeKey));
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].message, framework::kValueCancelled);
  EXPECT_EQ(owner.received[0].wParam, 0u);
  EXPECT_FALSE(Visible(popup));
  EXPECT_EQ(::GetFocus(), owner.GetSafeHwnd());
}

class SpinPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    owner.popup = &popup;
    owner.edit = &popup.Edit();
    ASSERT_TRUE(popup.Create(&owner, &owner, CRect(0, 0, 0, 0), nullptr));
  }
  std::string Text() {
    std::string text;
    popup.Edit().GetWindowText(text);
    return text;
  }
  void Key(int code) { winui::SimulateKeyInput(popup.Edit().GetSafeHwnd(), juce::KeyPress(code)); }
  void Open(int value, int min, int max) {
    popup.SetRangeAndValue(value, min, max);
    popup.SetDigits(FALSE);
    popup.ShowWindow(SW_SHOW);
    owner.received.clear();
  }

  Owner owner;
  framework::CQVTSpinEditWnd popup;
};

TEST_F(SpinPopupTest, EnterAndTheArrowsHoldTheTextInTheRange) {
  struct Case {
    int min, max;
    const char* text;
    int key;
    const char* after;
  } cases[] = {
      {1, 64, "70", juce::KeyPress::returnKey, "64"}, {4, 24, "3", juce::KeyPress::returnKey, "4"},
      {4, 24, "abc", juce::KeyPress::returnKey, "4"}, {1, 64, "60", juce::KeyPress::upKey, "64"},
      {1, 64, "8", juce::KeyPress::downKey, "1"},      {1, 64, "30", juce::KeyPress::upKey, "40"},
      {1, 64, "12", juce::KeyPress::returnKey, "12"},
  };
  for (const Case& c : cases) {
    Open(1, c.min, c.max);
    popup.Edit().SetWindowText(c.text);
    Key(c.key);
    EXPECT_EQ(Text(), c.after) << c.text;
  }
  // Enter tells the owner with zeros while the popup still shows, then hides it.
  Open(1, 1, 64);
  popup.Edit().SetWindowText("70");
  Key(juce::KeyPress::returnKey);
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].message, framework::kValueEntered);
  EXPECT_EQ(owner.received[0].wParam, 0u);
  EXPECT_EQ(owner.received[0].lParam, 0);
  EXPECT_TRUE(owner.received[0].popupVisible);
  EXPECT_EQ(owner.received[0].text, "64");
  EXPECT_FALSE(Visible(popup));

  Open(1, 1, 64);
  Key(juce::KeyPress::escapeKey);
  ASSERT_EQ(owner.received.size(), 1u);
  EXPECT_EQ(owner.received[0].message, framework::kValueCancelled);
  EXPECT_FALSE(Visible(popup));
  EXPECT_EQ(::GetFocus(), owner.GetSafeHwnd());
}

TEST_F(SpinPopupTest, OnlyDigitsAndTheEditingKeysReachTheText) {
  Open(1, 1, 64);
  popup.Edit().SetWindowText("");
  popup.Edit().SetFocus();
  Type(popup.Edit().GetSafeHwnd(), "-1a%'2");
  EXPECT_EQ(Text(), "1%'2");  // no minus sign, ever
  Key(juce::KeyPress::deleteKey);
  popup.Edit().SetSel(0, 0);
  Key(juce::KeyPress::deleteKey);
  EXPECT_EQ(Text(), "1%'2");
  popup.Edit().SetSel(4, 4);
  Key(juce::KeyPress::backspaceKey);
  EXPECT_EQ(Text(), "1%'");
}

TEST_F(SpinPopupTest, TheCaretFollowsTheValuesDigitsAndLeavingClampsTheText) {
  struct Case {
    int value, caret;
  } cases[] = {{5, 1}, {42, 2}, {123, 3}, {1234, 3}, {-42, 2}};
  for (const Case& c : cases) {
    popup.SetRangeAndValue(c.value, -5000, 5000);
    int start = 0;
    int end = 0;
    popup.Edit().GetSel(start, end);
    EXPECT_EQ(start, c.caret) << c.value;
    EXPECT_EQ(end, c.caret) << c.value;
  }
  popup.SetDigits(FALSE);
  EXPECT_EQ(popup.Chars(), 4);
  EXPECT_EQ(popup.Edit().GetLimitText(), 4u);

  EXPECT_TRUE(popup.Edit().m_bClampOnLeave);
  Open(10, 1, 64);
  popup.Edit().SetFocus();
  popup.Edit().SetWindowText("99");
  owner.SetFocus();
  EXPECT_EQ(Text(), "64");
  EXPECT_TRUE(owner.received.empty());  // leaving tells nobody
}

AEffect* Entry(audioMasterCallback host) { return framework::CreateEffect<ShellTestGainWithEditor>(host); }

class EditorValuePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(&Entry));
    effect = static_cast<ShellTestGainWithEditor*>(host.effect()->object);
    ASSERT_EQ(host.Dispatch(effEditOpen, 0, 0, nullptr), 1);
    window = effect->editor()->TestWindow();
    ASSERT_NE(window, nullptr);
    winui::RenderWindow(window->GetSafeHwnd());
    host.ClearCalls();
  }
  void TearDown() override { host.Dispatch(effEditClose); }
  void Click(POINT pt) {
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
    winui::SimulateMouseInput(window->GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
  }
  double GainDb() { return -24.0 + 48.0 * effect->getParameter(1); }
  HWND EditWindow() { return window->ValuePopup().Edit().GetSafeHwnd(); }

  TestHost host;
  ShellTestGainWithEditor* effect = nullptr;
  testgain::GainWindow* window = nullptr;
};

TEST_F(EditorValuePopupTest, AClickOnTheValueOpensThePopupThereAndEnterAppliesTheTypedValue) {
  effect->setParameter(1, 0.75f);  // 12 dB
  const POINT field{testgain::kKnobLabelRect.left + 5, testgain::kKnobLabelRect.top + 5};
  EXPECT_EQ(window->PopupId(), -1);
  Click(field);
  CQVTFloatEditWnd& popup = window->ValuePopup();
  ASSERT_TRUE(Visible(popup));
  EXPECT_EQ(window->PopupId(), testgain::kGainPopupId);
  CRect r;
  popup.GetWindowRect(&r);
  window->ScreenToClient(&r);
  EXPECT_EQ(r.left, testgain::kKnobLabelRect.left + 1);
  EXPECT_EQ(r.top, testgain::kKnobLabelRect.top);
  char text[50] = {};
  popup.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "120");
  EXPECT_TRUE(popup.Edit().m_bNegative);  // the gain goes below 0 dB
  // Drawn over the field: the edit's light face where the dark panel was.
  const juce::Image shown = winui::RenderWindow(window->GetSafeHwnd());
  ASSERT_TRUE(winui::SaveImageAsPng(shown, std::string(QA_TEST_OUTPUT_DIR) + "/value_popup_open.png"));
  EXPECT_EQ(r.Width(), popup.Width());
  EXPECT_GT(r.Height(), 0);
  const juce::Colour inside = shown.getPixelAt(r.left + 4, r.top + r.Height() / 2);
  EXPECT_GT(inside.getBrightness(), 0.6f);
  const juce::Colour beside = shown.getPixelAt(r.left + 4, r.top - 3);
  EXPECT_LT(beside.getBrightness(), 0.3f);

  Type(EditWindow(), "-6.5");
  winui::SimulateKeyInput(EditWindow(), juce::KeyPress(juce::KeyPress::returnKey));
  EXPECT_FALSE(Visible(popup));
  EXPECT_EQ(window->PopupId(), -1);
  EXPECT_NEAR(GainDb(), -6.5, 0.01);
  EXPECT_FALSE(host.CallsOf(audioMasterAutomate).empty());

  // Beyond the range it is held at the end.
  Click(field);
  Type(EditWindow(), "99");
  winui::SimulateKeyInput(EditWindow(), juce::KeyPress(juce::KeyPress::returnKey));
  EXPECT_NEAR(GainDb(), 24.0, 1e-6);
}

TEST_F(EditorValuePopupTest, EscapeOrAClickElsewhereDropsTheEntry) {
  effect->setParameter(1, 0.5f);
  const POINT field{testgain::kKnobLabelRect.left + 5, testgain::kKnobLabelRect.top + 5};
  Click(field);
  Type(EditWindow(), "10");
  winui::SimulateKeyInput(EditWindow(), juce::KeyPress(juce::KeyPress::escapeKey));
  EXPECT_FALSE(Visible(window->ValuePopup()));
  EXPECT_NEAR(GainDb(), 0.0, 1e-6);

  Click(field);
  Type(EditWindow(), "10");
  Click(POINT{2, 2});
  EXPECT_FALSE(Visible(window->ValuePopup()));
  EXPECT_EQ(window->PopupId(), -1);
  EXPECT_NEAR(GainDb(), 0.0, 1e-6);
  EXPECT_TRUE(host.CallsOf(audioMasterAutomate).empty());
}

}  // namespace
