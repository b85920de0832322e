// The older kit's value text: what it shows and where, the popup edit's
// text and what a typed entry reports, the popup list's rows and what a pick
// reports, and how the host closes an open popup.
#include "KitFixture.h"

#include <string>
#include <vector>

#include "framework/OlderKitText.h"
#include "framework/gui/StaticText.h"
#include "winui/Session.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUserConst.h"
#include "winui/WndClass.h"

namespace {

using framework::CParamValue;
using framework::ParamDescriptor;
using framework::older::CStaticTextDC;

const char* const kModes[] = {"Low", "Mid", "Low", "", "High", nullptr};

// The effect's side: its display text and one list of value names.
class Texts : public framework::older::ParamTextSource {
 public:
  void GetParamDisplayText(const CParamValue* param, char* text, size_t capacity) const override {
    framework::FormatRecordText(*param, kModes, text, capacity);
  }
  int ListCount(int) const override { return 5; }
  const char* ListText(int, int k) const override { return kModes[k]; }
};

// By its own style: headless, the host is never mapped.
bool Visible(const CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

struct Typed {
  int id;
  float value;
  int fromText;
};

class StaticTextTest : public KitTest {
 protected:
  static void Record(int id, float value, void* user, int fromText) {
    static_cast<StaticTextTest*>(user)->typed.push_back({id, value, fromText});
  }
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
  }
  CParamValue Param(int32_t decimals, int32_t min, int32_t max, int32_t value, int32_t list = -1) {
    CParamValue p;
    p.Assign(ParamDescriptor{9, "p", min, max, value, decimals, 0, list, ""});
    return p;
  }
  void Init(CStaticTextDC& text, int kind, int leftAligned = 0, const RECT& r = kRect) {
    text.Init(3, &r, &host, nullptr, RGB(255, 0, 0), RGB(255, 255, 255), nullptr, kind, leftAligned, &Record, this, &texts);
  }
  static std::string TextOf(CWnd& w) {
    std::string s;
    w.GetWindowText(s);
    return s;
  }
  static void Type(CWnd& w, const std::string& keys) {
    for (const char c : keys)
      winui::SimulateKeyInput(w.GetSafeHwnd(), juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
  }
  static void Press(CWnd& w, int juceKey) { winui::SimulateKeyInput(w.GetSafeHwnd(), juce::KeyPress(juceKey)); }

  static constexpr RECT kRect = {100, 20, 150, 40};
  CWnd host;
  Texts texts;
  std::vector<Typed> typed;
};

TEST_F(StaticTextTest, ANumberIsEditedInPlaceAndEnterReportsTheTypedValue) {
  CParamValue gain = Param(2, 0, 1000, 123);
  CStaticTextDC text;
  Init(text, 1);
  text.AttachParam(&gain);
  EXPECT_STREQ(text.Text(), "1.23");
  ASSERT_NE(text.PopupEdit(), nullptr);
  CWnd& edit = *text.PopupEdit();
  EXPECT_FALSE(Visible(edit));
  CRect placed;
  edit.GetWindowRect(&placed);
  host.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(100, 20, 156, 42));  // 6 wider and 2 taller, at the control's corner
  EXPECT_NE(edit.GetStyle() & ES_RIGHT, 0u);

  text.OnLButtonDown(nullptr);
  EXPECT_TRUE(Visible(edit));
  EXPECT_EQ(TextOf(edit), "1.23");
  int start = -1, end = -1;
  text.PopupEdit()->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  Type(edit, "2.5");
  Press(edit, juce::KeyPress::returnKey);
  EXPECT_FALSE(Visible(edit));
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].id, 9);  // the parameter's id, not the control's
  EXPECT_FLOAT_EQ(typed[0].value, gain.Normalize(250));
  EXPECT_EQ(typed[0].fromText, 1);
  EXPECT_STREQ(text.Text(), "1.23");  // the host sets the parameter; the refresh shows it

  text.OnLButtonDown(nullptr);
  Type(edit, "7");
  Press(edit, juce::KeyPress::escapeKey);
  EXPECT_FALSE(Visible(edit));
  EXPECT_EQ(typed.size(), 1u);
}

TEST_F(StaticTextTest, TypedTextIsReadByTheDecimalsAndClampedIntoTheRange) {
  struct Case {
    int32_t decimals, min, max;
    const char* entry;
    int32_t reported;  // integer units
  } cases[] = {
      {0, 0, 1000, "2000", 1000}, {0, 0, 1000, "7.9", 7},    {2, -500, 500, "abc", 0},
      {1, 0, 100, "-3", 0},       {2, 0, 1000, "2.5", 250},  {2, -1000, 1000, "99999999999", 1000},
      {0, -1000, 1000, "-99999999999", -1000},  {3, 0, 5000, "3e9", 5000},
  };
  for (const Case& c : cases) {
    CParamValue p = Param(c.decimals, c.min, c.max, c.min);
    CStaticTextDC text;
    Init(text, 1);
    text.AttachParam(&p);
    typed.clear();
    text.CommitText(c.entry);
    ASSERT_EQ(typed.size(), 1u) << c.entry;
    EXPECT_FLOAT_EQ(typed[0].value, p.Normalize(c.reported)) << c.entry;
  }
}

TEST_F(StaticTextTest, AnIntegerParameterOpensWithItsIntegerAndWithoutOneTheOwnTextIsIgnored) {
  CParamValue steps = Param(0, -10, 10, -4);
  CStaticTextDC text;
  Init(text, 1, 1);
  text.AttachParam(&steps);
  EXPECT_EQ(text.PopupEdit()->GetStyle() & ES_RIGHT, 0u);
  text.OnLButtonDown(nullptr);
  EXPECT_EQ(TextOf(*text.PopupEdit()), "-4");

  CStaticTextDC bare;
  Init(bare, 1);
  bare.SetText("free");
  bare.OnLButtonDown(nullptr);
  EXPECT_EQ(TextOf(*bare.PopupEdit()), "free");
  Press(*bare.PopupEdit(), juce::KeyPress::returnKey);
  bare.CommitText("5");
  EXPECT_TRUE(typed.empty());
}

TEST_F(StaticTextTest, AttachingSetsThePopupKindByTheParameter) {
  CParamValue mode = Param(0, 0, 4, 1, 0);
  CParamValue level = Param(1, 0, 100, 5);
  struct Case {
    int kind;
    CParamValue* param;
    int expected;
  } cases[] = {{1, &mode, 2}, {2, &level, 1}, {0, &mode, 0}, {0, &level, 0}};
  for (const Case& c : cases) {
    CStaticTextDC text;
    Init(text, c.kind);
    text.AttachParam(c.param);
    EXPECT_EQ(text.popupKind, c.expected);
    EXPECT_EQ(text.PopupEdit() != nullptr, c.expected == 1);
  }
}

TEST_F(StaticTextTest, TheListShowsEachNameOnceAndAPickReportsItsEntry) {
  CParamValue mode = Param(0, 10, 14, 14, 0);  // "High", entry 4
  CStaticTextDC text;
  Init(text, 2);
  text.AttachParam(&mode);
  EXPECT_STREQ(text.Text(), "High");
  text.OnLButtonDown(nullptr);
  ASSERT_NE(text.PopupList(), nullptr);
  CListBox& rows = text.PopupList()->List();
  ASSERT_EQ(rows.GetCount(), 3);
  const char* names[] = {"Low", "Mid", "High"};
  const DWORD_PTR entries[] = {0, 1, 4};
  for (int r = 0; r < 3; ++r) {
    std::string name;
    rows.GetText(r, name);
    EXPECT_EQ(name, names[r]);
    EXPECT_EQ(rows.GetItemData(r), entries[r]);
  }
  EXPECT_EQ(rows.GetCurSel(), 2);
  EXPECT_TRUE(text.PopupList()->IsWindowVisible());
  CRect list;
  text.PopupList()->GetWindowRect(&list);
  CPoint corner(kRect.left, kRect.top);
  host.ClientToScreen(&corner);
  EXPECT_EQ(list.TopLeft(), corner);
  EXPECT_EQ(list.Width(), 50 + ::GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(list.Height(), 10 * text.CharacterSize().cy + 20);

  host.SetFocus();  // losing the focus does not close it
  EXPECT_TRUE(text.PopupList()->IsWindowVisible());
  rows.SetCurSel(1);
  text.PopupList()->SendMessage(WM_COMMAND, MAKEWPARAM(2000, LBN_SELCHANGE), reinterpret_cast<LPARAM>(rows.GetSafeHwnd()));
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_FLOAT_EQ(typed[0].value, mode.Normalize(11));
  EXPECT_EQ(typed[0].fromText, 0);
  EXPECT_FALSE(text.PopupList()->IsWindowVisible());

  text.OnLButtonDown(nullptr);  // a new list each time; the host's miss closes it
  ASSERT_TRUE(text.PopupList()->IsWindowVisible());
  text.Deactivate();
  EXPECT_FALSE(text.PopupList()->IsWindowVisible());
}

TEST_F(StaticTextTest, TheTextIsAlignedInTheRectangleOverTheBackground) {
  CParamValue level = Param(0, 0, 100000, 88888);
  Canvas canvas(200, 60, 0x0000FF);
  for (const int leftAligned : {0, 1}) {
    CStaticTextDC text;
    Init(text, 0, leftAligned);
    text.AttachParam(&level);
    EXPECT_TRUE(text.UpdateFromParam(&canvas.dc));
    EXPECT_FALSE(text.UpdateFromParam(&canvas.dc));  // no change: nothing drawn
    const CSize extent = canvas.dc.GetTextExtent(std::string("88888"));
    ASSERT_GT(extent.cx, 0);
    ASSERT_LT(extent.cx, 50);
    int first = -1;
    int last = -1;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 60; ++y)
        if (canvas.At(x, y) != 0xFF0000u && canvas.At(x, y) != 0x0000FFu) {
          if (first < 0) first = x;
          last = x;
        }
    const int from = leftAligned != 0 ? kRect.left : kRect.right - extent.cx;
    EXPECT_GE(first, from) << leftAligned;
    EXPECT_LE(first, from + 3) << leftAligned;
    EXPECT_LT(last, from + extent.cx) << leftAligned;
    EXPECT_EQ(canvas.At(kRect.left, kRect.top), 0xFF0000u);  // the rectangle is filled
    EXPECT_EQ(canvas.At(kRect.left - 1, kRect.top), 0x0000FFu);
  }

  CBitmap back;
  back.Attach(Solid(200, 60, 0x00FF00));
  CStaticTextDC over;
  over.Init(3, &kRect, &host, &back, 0, RGB(255, 255, 255), nullptr, 0, 0, &Record, this, &texts);
  over.AttachParam(&level);
  over.Draw(&canvas.dc);
  EXPECT_EQ(canvas.At(kRect.left, kRect.top), 0x00FF00u);
}

}  // namespace
