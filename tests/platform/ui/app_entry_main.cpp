// The program's entry into the layer, in a process of its own: AfxWinMain
// runs the application's InitInstance, its message loop with idle
// processing, and returns what ExitInstance gives once WM_QUIT came.
#include "winui/afxwin.h"

#include <cstdio>
#include <string>

namespace {

std::string journal;

class MainWindow : public CWnd {
protected:
    afx_msg void OnClose()
    {
        journal += "close ";
        DestroyWindow();
    }
    afx_msg void OnDestroy()
    {
        journal += "destroy ";
        PostQuitMessage(3);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainWindow, CWnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class EntryApp : public CWinApp {
public:
    EntryApp() : CWinApp("Entry") {}

    BOOL InitInstance() override
    {
        journal += "init ";
        if (m_argc != 2 || std::string(m_argv[1]) != "--flag")
            return FALSE;
        main_.CreateEx(0, nullptr, "Entry", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr);
        m_pMainWnd = &main_;
        main_.ShowWindow(SW_SHOW);
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        // The first idle time after start-up asks the window to close.
        if (lCount == 0 && !closing_) {
            closing_ = true;
            journal += "idle ";
            main_.PostMessage(WM_CLOSE);
        }
        return CWinApp::OnIdle(lCount);
    }
    int ExitInstance() override
    {
        journal += "exit";
        return m_nExitCode * 10;
    }

private:
    MainWindow main_;
    bool closing_ = false;
};

EntryApp theApp;

} // namespace

int main(int argc, char** argv)
{
    const int code = AfxWinMain(argc, argv);
    const std::string expected = "init idle close destroy exit";
    if (code != 30 || journal != expected) {
        std::fprintf(stderr, "exit code %d, journal \"%s\" (expected 30, \"%s\")\n", code, journal.c_str(),
                     expected.c_str());
        return 1;
    }
    return 0;
}
