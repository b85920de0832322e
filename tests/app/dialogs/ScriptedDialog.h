// Running a modal dialog under a script: once the dialog is up, the script
// works its controls as a user would; a dialog still open afterwards is
// cancelled. And the check that every text of a dialog fits its control.
#pragma once

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

inline std::string DialogText(CWnd& dialog, int id)
{
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// The script runs once the dialog's modal loop runs; a dialog still open
// afterwards is cancelled.
inline void ScriptDialog(CDialog& dialog, std::function<void(CDialog&)> script)
{
    juce::MessageManager::callAsync([&dialog, script = std::move(script)]() mutable {
        // Messages pumped while the dialog is being made come too early.
        if (!::IsWindow(dialog.m_hWnd) || !dialog.IsWindowVisible())
            return ScriptDialog(dialog, std::move(script));
        script(dialog);
        if (::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible())
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

template <class Dialog>
INT_PTR RunScripted(Dialog& dialog, std::function<void(CDialog&)> script)
{
    ScriptDialog(dialog, std::move(script));
    return dialog.DoModal();
}

// The dialog a command opens: the script runs on the active window once it
// is a shown dialog (tried for about a second, then failed).
inline void ScriptNextDialog(std::function<void(CDialog&)> script, int tries = 200)
{
    juce::MessageManager::callAsync([script = std::move(script), tries]() mutable {
        auto* up = dynamic_cast<CDialog*>(CWnd::FromHandle(::GetActiveWindow()));
        if (!up || !up->IsWindowVisible()) {
            // Later, not at once: a queue of immediate retries would run out
            // while the window before it is still going.
            if (tries > 0)
                return juce::Timer::callAfterDelay(
                    5, [script = std::move(script), tries]() mutable { ScriptNextDialog(std::move(script), tries - 1); });
            std::string active;
            if (CWnd* w = CWnd::FromHandle(::GetActiveWindow()))
                w->GetWindowText(active);
            FAIL() << "no dialog came up (the active window: \"" << active << "\")";
        }
        script(*up);
        if (::IsWindow(up->m_hWnd) && up->IsWindowVisible())
            up->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

// Presses OK; true when the dialog closed (false: it refused and stays).
inline bool PressOk(CDialog& dialog)
{
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    return !::IsWindow(dialog.m_hWnd) || !dialog.IsWindowVisible();
}

// The room a control leaves for its text: a check box's or radio button's
// box, a group box's corners and a button's border take the rest.
inline int TextRoom(CWnd& control, const RECT& r)
{
    char className[64] = {};
    ::GetClassName(control.m_hWnd, className, sizeof className);
    const int width = r.right - r.left;
    if (std::string(className) != "Button")
        return width;
    const DWORD kind = static_cast<DWORD>(control.GetStyle()) & 0x0F;
    if (kind == BS_GROUPBOX)
        return width - 16;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
        kind == BS_3STATE || kind == BS_AUTO3STATE)
        return width - 18;
    return width - 6;
}

// Every control with a text shows all of it in its own font, and every
// control lies inside the dialog.
inline void ExpectTextsFit(CDialog& dialog, const std::string& name)
{
    CRect client;
    dialog.GetClientRect(&client);
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        char className[64] = {};
        ::GetClassName(child->m_hWnd, className, sizeof className);
        const bool combo = std::string(className) == "ComboBox";
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && (combo || r.bottom <= client.bottom))
            << name << ": control " << child->GetDlgCtrlID() << " lies outside the dialog";
        if (std::string(className) != "Static" && std::string(className) != "Button")
            continue;
        std::string text;
        child->GetWindowText(text);
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        if (text.empty())
            continue;
        CClientDC dc(child);
        CFont* font = child->GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        // A static's text of several lines needs its widest line and all its
        // rows; a button shows one line.
        if (std::string(className) == "Button")
            std::replace(text.begin(), text.end(), '\n', ' ');
        int width = 0, height = 0;
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t to = std::min(text.find('\n', from), text.size());
            const CSize line = dc.GetTextExtent(text.substr(from, to - from));
            width = std::max(width, static_cast<int>(line.cx));
            height += line.cy;
            from = to + 1;
        }
        if (old)
            dc.SelectObject(old);
        EXPECT_LE(width, TextRoom(*child, r)) << name << ": \"" << text << "\" is cut off";
        EXPECT_LE(height, r.Height()) << name << ": \"" << text << "\" is cut off at the bottom";
    }
}
