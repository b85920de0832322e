#include "shellui/DialogColours.h"

int UseWindowsDialogColor = 0;
