// Typing into an editor's value text the way a user does: a click opens the
// kit's popup, its text is entered, and the effect, its text, the host's
// record (one edit from begin to end) and the popup opened again all show
// the typed value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "framework/gui/EditorWindow.h"
#include "framework/gui/NormalFloatEdit.h"
#include "winui/Session.h"
#include "winui/WinUserConst.h"

namespace typedentry {

struct TypedValue {
  RECT text;
  int32_t param;
  const char* typed;     // as the popup holds it: the value times 10^decimals
  const char* shown;     // the effect's text after the entry
  double real;           // the parameter's real value after it
  const char* reopened;  // the popup's text when the value text is clicked again
};

inline void Click(framework::EditorWindow& window, const RECT& r) {
  const POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  winui::SimulateMouseInput(window.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, pt);
  winui::SimulateMouseInput(window.GetSafeHwnd(), WM_LBUTTONUP, 0, pt);
}

inline void ExpectTypedAsShown(TestHost& host, framework::EditorWindow& window, const framework::ParamTable& ranges,
                               std::initializer_list<TypedValue> cases) {
  framework::CQVTFloatEditWnd& popup = window.ValuePopup();
  for (const TypedValue& c : cases) {
    SCOPED_TRACE(testing::Message() << "param " << c.param << " typed " << c.typed);
    host.ClearCalls();
    Click(window, c.text);
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u);
    popup.Edit().SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
    window.SendMessage(framework::kValueEntered, 0, 0);

    EXPECT_EQ(host.DispatchText(effGetParamDisplay, c.param), c.shown);
    const float value = host.GetParameter(c.param);
    // within the half of a last digit the kit adds to what is typed
    const double real = ranges.ParamToReal(c.param, value);
    EXPECT_NEAR(real, c.real, 1e-3 * std::fabs(c.real));
    // one edit for the host: begin, the report, end
    std::vector<std::pair<int32_t, int32_t>> edit;
    for (const HostCallRecord& call : host.calls()) {
      if (call.opcode != audioMasterBeginEdit && call.opcode != audioMasterAutomate && call.opcode != audioMasterEndEdit)
        continue;
      edit.emplace_back(call.opcode, call.index);
      if (call.opcode == audioMasterAutomate) EXPECT_EQ(call.opt, value);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {audioMasterBeginEdit, c.param}, {audioMasterAutomate, c.param}, {audioMasterEndEdit, c.param}};
    EXPECT_EQ(edit, expected);

    Click(window, c.text);
    ASSERT_NE(popup.GetStyle() & WS_VISIBLE, 0u);
    char text[50] = {};
    popup.Edit().SendMessage(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, c.reopened);
  }
}

}  // namespace typedentry
