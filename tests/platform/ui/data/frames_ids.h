// Ids of the frame tests' resources.
#pragma once

#define IDR_FRAME 140
#define IDR_CHILD 141
#define IDD_BAR 210
#define IDB_TOOLS 400
#define IDB_TOOLS_OFF 401

#define IDC_BAR_GO 1100
#define IDC_BAR_NAME 1101

#define ID_CMD_NEW 32771
#define ID_CMD_OPEN 32772
#define ID_CMD_SAVE 32773
#define ID_CMD_APP 32790
#define ID_CMD_CHILD 32791
#define ID_CMD_NOBODY 32792

#define ID_PANE_TEXT 20001
#define ID_PANE_CAPS 20002
#define ID_PANE_DRAWN 20003

#define IDS_IDLE 57345
