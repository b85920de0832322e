// The message maps of the frame tests' application and frame.
#include "FrameTest.h"

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_CMD_APP, &TestApp::OnAppCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestFrame, CMDIFrameWnd)
ON_COMMAND(ID_CMD_NEW, &TestFrame::OnNew)
ON_COMMAND(ID_CMD_OPEN, &TestFrame::OnOpen)
ON_COMMAND(ID_CMD_SAVE, &TestFrame::OnSave)
ON_UPDATE_COMMAND_UI(ID_CMD_SAVE, &TestFrame::OnUpdateSave)
ON_UPDATE_COMMAND_UI(ID_PANE_CAPS, &TestFrame::OnUpdateCaps)
ON_COMMAND(IDC_BAR_GO, &TestFrame::OnBarGo)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()
