// A top-level window that hosts controls under test and records what they
// tell their parent: WM_COMMAND ids, the private messages 0x700 to 0x7FF and the button
// push 0xA10.
#pragma once

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <string>
#include <utility>
#include <vector>

class ControlHost : public CFrameWnd {
public:
    struct Note {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Note& o) const
        {
            return message == o.message && wParam == o.wParam && lParam == o.lParam;
        }
    };
    std::vector<Note> notes;

    BOOL Build(int width = 400, int height = 300)
    {
        if (!Create(nullptr, "Controls", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height)))
            return FALSE;
        ShowWindow(SW_SHOW);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam == 0)
            notes.push_back({message, wParam, lParam});
        if ((message >= 0x700 && message <= 0x7FF) || message == 0xA10) {
            notes.push_back({message, wParam, lParam});
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const Note& note : notes)
            n += note.message == message;
        return n;
    }
};

// Types each character of text into the window as WM_CHAR messages.
inline void TypeText(CWnd& w, const char* text)
{
    for (const char* p = text; *p; ++p)
        w.SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
}

// What WM_GETTEXT answers (for the decimal edits, the stored text).
inline std::string TextOf(const CWnd& w)
{
    char text[128] = {};
    w.GetWindowText(text, sizeof text);
    return text;
}

// What the edit shows, bypassing any stored text.
inline std::string ShownOf(CWnd& w)
{
    char text[128] = {};
    w.DefWindowProc(WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}
