// Ids of the shell's dialog resources: About, progress, wait and memory
// information dialogs,
// the splash and About pictures, and their strings.
#pragma once

#define IDD_ABOUTBOX 100
#define IDD_WAIT 204
#define IDD_PROGRESS 206
#define IDD_MEMORY_INFO 217

#define IDB_SPLASH 386
#define IDB_ABOUT 660

#define IDC_ABOUT_TITLE 1721
#define IDC_ABOUT_VERSION 1722
#define IDC_ABOUT_NOTICE 1723
#define IDC_ABOUT_LINK 1725
#define IDC_WAIT_TEXT 1235
#define IDC_WAIT_PERCENT 1236
#define IDC_WAIT_BAR 1238
#define IDC_PROGRESS_BAR 1506
#define IDC_PROGRESS_PERCENT 1507
#define IDC_MEMORY_FILES_STORED 1561
#define IDC_MEMORY_BYTES_STORED 1562
#define IDC_MEMORY_FILES_NOT_STORED 1563
#define IDC_MEMORY_BYTES_NOT_STORED 1564

#define IDS_PRODUCT_NAME 128
#define IDS_CONVERTING_AUDIO 20404
#define IDS_PRODUCT_TITLE 20501
#define IDS_TIME_REMAINING 20624
#define IDS_64BIT 21563
#define IDS_ABOUT_CAPTION 21565
#define IDS_APP_TITLE 57344
#define IDS_UI_FACE_ALT 58000
#define IDS_UI_FACE 58001
