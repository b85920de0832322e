// The message map of the bar tests' frame.
#include "BarsFixture.h"

BEGIN_MESSAGE_MAP(BarsFrame, CFrameWnd)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()
