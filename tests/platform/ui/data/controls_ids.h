// Identifiers of the control tests' resources.
#pragma once

#define IDD_SPIN 500
#define IDC_SPIN_EDIT 1500
#define IDC_SPIN 1501
#define IDC_SPIN_OTHER 1502
