// Touch input at start-up and exit. Stands in until touch input exists: this
// system reports no touch digitizer, so touch input stays off.
#pragma once

void ProbeTouchInput();
void SaveTouchSettings();
