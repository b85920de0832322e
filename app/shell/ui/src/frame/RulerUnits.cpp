#include "shellui/RulerUnits.h"

HorizontalRulerUnitFlags HorizontalRulerUnit;
BOOL VerticalRulerUnit = FALSE;
