// Ids of the sample resources the tests compile.
#pragma once

#define IDR_SAMPLE 128
#define IDD_SAMPLE 200
#define IDD_EMPTY 201
#define IDB_SAMPLE 300
#define IDS_TITLE 1000
#define IDS_ONLY_ENGLISH 1001
#define IDS_ESCAPES 1002

#define IDC_NAME 1010
#define IDC_COUNT 1011
#define IDC_APPLY 1012
#define IDC_LOUD 1013
#define IDC_KIND 1014
#define IDC_ITEMS 1015
#define IDC_LEVEL 1016
#define IDC_PROGRESS 1017
#define IDC_FIRST (IDC_NAME)

#define ID_FILE_OPEN 32772
#define ID_FILE_SAVE 32773
#define ID_VIEW_LOUD 32800
#define ID_VIEW_LABEL 32801
#define ID_NOBODY 32802
#define ID_APP_EXIT 57665
