// Resource ids of timer recording: its wait dialog and its refusals.
#pragma once

#define IDD_TIMER_REC_WAIT 279
#define IDC_TIMER_WAIT_START 1749
#define IDC_TIMER_WAIT_STOP 1750

#define IDS_TIMER_NO_INPUT 21586
#define IDS_TIMER_TOO_LONG 21587
#define IDS_TIMER_NO_ROOM 21588
