// A frame for the tool-bar and status-bar tests: it handles the commands it
// is told to (and records them), greys the rest, carries the main frame's
// status bar and draws its progress pane as the main frame does.
#pragma once

#include "shellui/StatusPanes.h"
#include "winui/Session.h"
#include "winui/WinUser.h"
#include "winui/afxext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

class BarsFrame : public CFrameWnd {
public:
    std::set<UINT> handled;
    std::vector<UINT> commands;
    CStatusBar status;
    MainFrameStatus statusState;
    std::vector<std::unique_ptr<CControlBar>> bars;

    BOOL Build()
    {
        if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)))
            return FALSE;
        if (!status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, MainStatusBarId) ||
            !status.SetIndicators(MainFrameStatusPaneIds, 5))
            return FALSE;
        ShowWindow(SW_SHOW);
        return TRUE;
    }

    // Creates a bar of the type in this frame; null when that fails.
    template <typename Bar>
    Bar* AddBar()
    {
        auto bar = std::make_unique<Bar>();
        if (!bar->CreateBar(this))
            return nullptr;
        Bar* raw = bar.get();
        bars.push_back(std::move(bar));
        RecalcLayout();
        return raw;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (handled.count(nID)) {
            if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (pHandlerInfo == nullptr)
                    commands.push_back(nID);
                return TRUE;
            }
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item)
    {
        DrawStatusProgressItem(static_cast<UINT>(nIDCtl), item);
    }
    DECLARE_MESSAGE_MAP()
};

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new BarsFrame;
        ASSERT_TRUE(frame_->Build());
        hwnd_ = frame_->m_hWnd;
    }
    void TearDown() override
    {
        RegisterMainFrameStatus(nullptr, nullptr);
        if (::IsWindow(hwnd_))
            ::DestroyWindow(hwnd_); // the frame deletes itself
        winui::ClearSimulatedKeyStates();
        SetThreadUILanguage(0);
        winui::PumpPendingMessages();
    }

    static void Pump() { winui::PumpPendingMessages(); }

    // The point at the centre of a tool-bar button, as mouse message data.
    static LPARAM ButtonPoint(CToolBar& bar, int index)
    {
        CRect r;
        bar.GetItemRect(index, &r);
        return MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    }
    static void Click(CToolBar& bar, int index)
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ButtonPoint(bar, index));
        bar.SendMessage(WM_LBUTTONUP, 0, ButtonPoint(bar, index));
    }

    BarsFrame* frame_ = nullptr;
    HWND hwnd_ = nullptr;
};
