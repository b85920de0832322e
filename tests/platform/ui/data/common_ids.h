// Ids of the property-sheet test resources.
#pragma once

#define IDD_PAGE_ONE 400
#define IDD_PAGE_TWO 401
#define IDC_PAGE_NAME 1100
#define IDC_PAGE_LOUD 1101
#define IDS_SHEET_CAPTION 1200
#define IDS_PAGE_TWO_TITLE 1201
