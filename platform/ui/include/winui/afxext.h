// The control bars, docking, splitter windows and the common controls the
// bars use, in one include.
#pragma once

#include "winui/ControlBar.h"
#include "winui/DialogBar.h"
#include "winui/DockState.h"
#include "winui/FrameWnd.h"
#include "winui/ImageList.h"
#include "winui/SizingControlBar.h"
#include "winui/SplitterWnd.h"
#include "winui/StatusBar.h"
#include "winui/ToolBar.h"
#include "winui/ToolTipCtrl.h"
