// The sort mark of a details list view: a triangle in one column's header.
#pragma once

#include "winui/ListCtrl.h"

// wParam: the column (-1: none); lParam: nonzero for ascending. Repaints the header.
#define LVM_SETSORTMARK (LVM_FIRST + 240)
// Returns the marked column (-1: none); lParam, when not null, points to an int
// that takes 1 for ascending, else 0.
#define LVM_GETSORTMARK (LVM_FIRST + 241)
