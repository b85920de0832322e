// The process-wide progress function of the DSD file conversions.
#pragma once

namespace dsdsave {

using ProgressFunc = int (*)(int percent);
void SetProgress(ProgressFunc function);
ProgressFunc Progress();

}  // namespace dsdsave
