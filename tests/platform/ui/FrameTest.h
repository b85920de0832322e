// What the frame, bar and MDI tests share: an application with a registry
// profile in a fresh settings folder, and a main frame with a status bar
// and two tool bars that records the commands it gets.
#pragma once

#include "TempDir.h"
#include "UiTest.h"
#include "frames_ids.h"

#include "winui/afxext.h"

#include <cstdlib>
#include <string>
#include <vector>

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("FramesTest") {}
    BOOL allowClose = TRUE;
    int closeQueries = 0;
    std::vector<UINT> commands;
    BOOL SaveAllModified() override
    {
        ++closeQueries;
        return allowClose;
    }

protected:
    afx_msg void OnAppCommand() { commands.push_back(ID_CMD_APP); }
    DECLARE_MESSAGE_MAP()
};

class TestFrame : public CMDIFrameWnd {
public:
    CStatusBar status;
    CToolBar tools;
    CToolBar more;
    std::vector<UINT> commands;
    BOOL saveEnabled = FALSE;
    std::vector<std::pair<UINT, UINT>> drawn; // WM_DRAWITEM: control id, item

    // Menu, accelerators, title; a status bar with a stretching prompt pane
    // and two indicators; two tool bars docked at the top.
    BOOL Build()
    {
        if (!LoadFrame(IDR_FRAME))
            return FALSE;
        static const UINT panes[] = {ID_PANE_TEXT, ID_PANE_CAPS, ID_PANE_DRAWN};
        if (!status.Create(this) || !status.SetIndicators(panes, 3))
            return FALSE;
        status.SetPaneInfo(0, ID_PANE_TEXT, SBPS_STRETCH, 100);
        static const UINT buttons[] = {ID_CMD_NEW, ID_SEPARATOR, ID_CMD_OPEN, ID_CMD_SAVE};
        static const UINT others[] = {ID_CMD_APP, ID_CMD_NOBODY};
        for (CToolBar* bar : {&tools, &more}) {
            const UINT id = bar == &tools ? 0xE800 : 0xE803;
            if (!bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                               CRect(0, 0, 0, 0), id))
                return FALSE;
            CImageList images;
            images.Create(IDB_TOOLS, 16, 0, RGB(255, 0, 255));
            bar->GetToolBarCtrl().SetImageList(&images);
            CImageList off;
            off.Create(IDB_TOOLS_OFF, 16, 0, RGB(255, 0, 255));
            bar->GetToolBarCtrl().SetDisabledImageList(&off);
            bar == &tools ? bar->SetButtons(buttons, 4) : bar->SetButtons(others, 2);
            bar->SetSizes(CSize(23, 22), CSize(16, 15));
            bar->EnableDocking(CBRS_ALIGN_ANY);
        }
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&more, AFX_IDW_DOCKBAR_TOP);
        MoveWindow(0, 0, 640, 480);
        ShowWindow(SW_SHOW);
        return TRUE;
    }

protected:
    afx_msg void OnNew() { commands.push_back(ID_CMD_NEW); }
    afx_msg void OnOpen() { commands.push_back(ID_CMD_OPEN); }
    afx_msg void OnSave() { commands.push_back(ID_CMD_SAVE); }
    afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(saveEnabled); }
    afx_msg void OnUpdateCaps(CCmdUI* ui) { ui->SetText("CAPS"); }
    afx_msg void OnBarGo() { commands.push_back(IDC_BAR_GO); }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
    {
        drawn.emplace_back(static_cast<UINT>(nIDCtl), dis->itemID);
    }
    DECLARE_MESSAGE_MAP()
};

// A fresh settings folder per test, for the registry profile.
class FrameTest : public UiTest {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedConfig_ = old ? old : "";
        hadConfig_ = old != nullptr;
        setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1);
        app_.SetRegistryKey("Brannox");
    }
    void TearDown() override
    {
        for (HWND h : {frameHwnd_})
            if (h && ::IsWindow(h))
                ::DestroyWindow(h);
        UiTest::TearDown();
        if (hadConfig_)
            setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // The frame deletes itself when its window goes.
    TestFrame* MakeFrame()
    {
        auto* frame = new TestFrame;
        if (!frame->Build()) {
            if (frame->m_hWnd)
                frame->DestroyWindow();
            else
                delete frame;
            return nullptr;
        }
        frameHwnd_ = frame->m_hWnd;
        Pump();
        return frame;
    }

    // A click at the centre of a tool-bar button.
    static void ClickButton(CToolBar& bar, int index)
    {
        CRect r;
        bar.GetItemRect(index, &r);
        const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }

    // A mouse move offered to PreTranslateMessage as the message loop offers it.
    static void MoveMouseOver(CWnd& wnd, CPoint point)
    {
        MSG msg{wnd.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), 0, {}};
        if (!AfxGetThread()->PreTranslateMessage(&msg))
            ::DispatchMessage(&msg);
    }

    TempDir settings_;
    TestApp app_;
    HWND frameHwnd_ = nullptr;

private:
    std::string savedConfig_;
    bool hadConfig_ = false;
};
