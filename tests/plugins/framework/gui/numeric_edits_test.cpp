// The older plug-ins' numeric edits: shown text against the value text a
// query answers, the commit's clamp and notice, the typed-character filter,
// text limits, and value texts held within 32 bits.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/gui/FloatEdits.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"
#include "winui/WndClass.h"

namespace {

using framework::CFloatEdit;
using framework::CFloatEdit2;
using framework::CFormatEdit;
using framework::CMiliSecondEdit;
using framework::CNormalFloatEdit;
using framework::CPointEdit;

constexpr UINT kEditId = 77;

struct Notice {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class Parent : public CWnd {
 public:
  std::vector<Notice> notices;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The edit's own change notices (EN_...) are not the commit's.
    if ((message == WM_COMMAND && HIWORD(wParam) == 0) || message == 0xA00 || message == 0xA01) {
      notices.push_back({message, wParam, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class NumericEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
  }
  void Make(CFormatEdit& edit) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &parent, kEditId));
    edit.SetFocus();
  }
  static std::string Shown(CEdit& edit) {
    char text[320] = {};
    edit.DefWindowProc(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  static std::string Query(CEdit& edit) {
    char text[64] = {};
    edit.SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  static void Type(CEdit& edit, const std::string& keys) {
    for (const char c : keys)
      winui::SimulateKeyInput(edit.GetSafeHwnd(), juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
  }
  static void Press(CEdit& edit, int juceKey) { winui::SimulateKeyInput(edit.GetSafeHwnd(), juce::KeyPress(juceKey)); }
  bool Commanded() const {
    for (const Notice& n : parent.notices)
      if (n.message == WM_COMMAND && LOWORD(n.wParam) == kEditId && n.lParam == 0) return true;
    return false;
  }

  Parent parent;
};

TEST_F(NumericEditsTest, EachEditShowsTheValueOverItsScaleAndAnswersTheGivenText) {
  struct Case {
    std::unique_ptr<CFormatEdit> edit;
    const char* set;
    const char* shown;
  };
  Case cases[] = {
      {std::make_unique<CFloatEdit>(), "1234", "12.3mm"},
      {std::make_unique<CFloatEdit2>(), "-7", "-7.0"},
      {std::make_unique<CPointEdit>(), "125", "12.5\uFF8E\uFF9F\uFF72\uFF9D\uFF84"},
      {std::make_unique<CMiliSecondEdit>(), "250", "250ms"},
      {std::make_unique<CNormalFloatEdit>(), "123", "12.3"},
      {std::make_unique<CNormalFloatEdit>(), "12abc", "1.2"},  // kept verbatim until a keystroke
  };
  for (Case& c : cases) {
    Make(*c.edit);
    c.edit->SetWindowText(c.set);
    EXPECT_EQ(Shown(*c.edit), c.shown) << c.set;
    EXPECT_EQ(Query(*c.edit), c.set);
  }
}

TEST_F(NumericEditsTest, ACommitClampsShowsTheFormattedValueAndTellsTheParent) {
  struct Case {
    const char* typed;
    int finishKey;  // 0: losing the focus
    const char* shown;
    const char* query;
  } cases[] = {
      {"25", juce::KeyPress::returnKey, "10.0mm", "1000"},
      {"25", juce::KeyPress::tabKey, "10.0mm", "1000"},
      {"3.456", 0, "3.5mm", "345"},
      {"", 0, "0.0mm", "0"},  // losing the focus commits even untouched
      {"5-", juce::KeyPress::returnKey, "5.0mm", "500"},  // no minus: the '-' itself commits
  };
  for (const Case& c : cases) {
    CFloatEdit edit;
    edit.SetRange(0.0, 10.0);
    Make(edit);
    parent.notices.clear();
    Type(edit, c.typed);
    if (c.finishKey != 0) {
      Press(edit, c.finishKey);
    } else {
      parent.SetFocus();
    }
    EXPECT_EQ(Shown(edit), c.shown) << c.typed;
    EXPECT_EQ(Query(edit), c.query) << c.typed;
    EXPECT_TRUE(Commanded()) << c.typed;
    edit.DestroyWindow();
  }
}

TEST_F(NumericEditsTest, TypingStoresTheTruncatedScaledValueWithoutReformatting) {
  CFloatEdit edit;
  edit.SetNegativeAllowed(1);
  Make(edit);
  parent.notices.clear();
  struct Step {
    const char* typed;
    const char* shown;
    const char* query;
  } steps[] = {
      {"-1.239", "-1.239", "-123"},
      {"%5", "-1.239%5", "-123"},  // '%' is taken; the value parses up to it
  };
  for (const Step& s : steps) {
    Type(edit, s.typed);
    EXPECT_EQ(Shown(edit), s.shown);
    EXPECT_EQ(Query(edit), s.query);
  }
  EXPECT_TRUE(parent.notices.empty());  // typing alone tells nobody
}

TEST_F(NumericEditsTest, AValueTimesScaleBeyond32BitsIsHeldAtTheBound) {
  CFloatEdit edit;  // scale 100
  edit.SetNegativeAllowed(1);
  Make(edit);
  Type(edit, "30000000");
  EXPECT_EQ(Query(edit), "2147483647");
  edit.SetWindowText("");
  edit.SetSel(0, -1);
  Type(edit, "-30000000");
  EXPECT_EQ(Query(edit), "-2147483648");
  Press(edit, juce::KeyPress::returnKey);
  EXPECT_EQ(Shown(edit), "-30000000.0mm");
  EXPECT_EQ(Query(edit), "-2147483648");
}

TEST_F(NumericEditsTest, ARangeIsKeptOnlyWhenTheMinimumIsBelowTheMaximum) {
  CFloatEdit edit;
  edit.SetRange(1.0, 2.0);
  edit.SetRange(5.0, 5.0);
  edit.SetRange(10.0, 1.0);
  EXPECT_EQ(edit.Min(), 1.0);
  EXPECT_EQ(edit.Max(), 2.0);
}

TEST_F(NumericEditsTest, TheTextLimitIsTheDigitsAndWhatTheFormatAdds) {
  CPointEdit point;
  CMiliSecondEdit ms;
  CFloatEdit mm;
  CFloatEdit2 plain;
  for (CFormatEdit* e : std::initializer_list<CFormatEdit*>{&point, &ms, &mm, &plain}) Make(*e);
  point.SetNegativeAllowed(1);
  point.SetDigits(3);
  ms.SetDigits(3);
  mm.SetDigits(3);
  plain.SetNegativeAllowed(1);
  plain.SetDigits(3);
  EXPECT_EQ(point.GetLimitText(), 11u);
  EXPECT_EQ(ms.GetLimitText(), 5u);
  EXPECT_EQ(mm.GetLimitText(), 7u);
  EXPECT_EQ(plain.GetLimitText(), 6u);
}

TEST_F(NumericEditsTest, TheSecondFloatEditKeepsTheFormattedTextAndPostsEachChange) {
  CFloatEdit2 edit;
  edit.SetRange(0.0, 50.0);
  Make(edit);
  parent.notices.clear();
  Type(edit, "12.34");
  EXPECT_EQ(Query(edit), "12.3");
  EXPECT_TRUE(parent.notices.empty());  // posted, not sent
  winui::PumpPendingMessages();
  ASSERT_EQ(parent.notices.size(), 5u);
  EXPECT_EQ(parent.notices[0].message, CFloatEdit2::kChanged);
  EXPECT_EQ(parent.notices[0].wParam, kEditId);
  parent.notices.clear();
  edit.SetSel(0, -1);
  Type(edit, "99");
  Press(edit, juce::KeyPress::returnKey);  // refused: clamp and keep the text
  EXPECT_EQ(Shown(edit), "50.0");
  EXPECT_EQ(Query(edit), "50.0");
  winui::PumpPendingMessages();
  EXPECT_EQ(parent.notices.size(), 3u);
  parent.notices.clear();
  parent.SetFocus();  // losing the focus is the base commit: an integer and WM_COMMAND
  EXPECT_EQ(Query(edit), "50");
  EXPECT_TRUE(Commanded());
}

TEST_F(NumericEditsTest, TheNormalEditTellsEveryCharacterAndReformatsARefusedOne) {
  CNormalFloatEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, kEditId, TRUE, FALSE));
  EXPECT_NE(edit.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_FALSE(edit.m_bNegative);
  edit.SetFocus();
  parent.notices.clear();
  Type(edit, "1.25");
  EXPECT_EQ(parent.notices.size(), 4u);
  EXPECT_EQ(Query(edit), "12");
  Type(edit, "-");
  EXPECT_EQ(Shown(edit), "1.2");  // "%.1f" of 1.25
  EXPECT_EQ(Query(edit), "12");
  EXPECT_EQ(parent.notices.size(), 5u);
  Press(edit, juce::KeyPress::escapeKey);
  EXPECT_EQ(parent.notices.back().message, framework::kValueCancelled);
  EXPECT_EQ(parent.notices.back().wParam, kEditId);

  CNormalFloatEdit plain;
  ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 100, 20), &parent, kEditId + 1, FALSE, TRUE));
  EXPECT_EQ(plain.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  EXPECT_TRUE(plain.m_bNegative);
}

TEST(NumericEditClasses, EveryEditCanBeMadeByItsRunTimeClass) {
  for (const CRuntimeClass* c : {RUNTIME_CLASS(CFormatEdit), RUNTIME_CLASS(CFloatEdit), RUNTIME_CLASS(CFloatEdit2),
                                 RUNTIME_CLASS(CPointEdit), RUNTIME_CLASS(CMiliSecondEdit), RUNTIME_CLASS(CNormalFloatEdit)}) {
    std::unique_ptr<CObject> made(c->CreateObject());
    ASSERT_NE(made, nullptr) << c->m_lpszClassName;
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFormatEdit))) << c->m_lpszClassName;
  }
}

}  // namespace
