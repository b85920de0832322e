// The class-library vocabulary of the program's windows in one include.
#pragma once

#include "winui/CmdTarget.h"
#include "winui/Controls.h"
#include "winui/Dc.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/Geometry.h"
#include "winui/Menu.h"
#include "winui/MessageMap.h"
#include "winui/Object.h"
#include "winui/Resources.h"
#include "winui/WinApp.h"
#include "winui/WinGdi.h"
#include "winui/WinUser.h"
#include "winui/Wnd.h"
