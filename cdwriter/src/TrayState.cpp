#include "TrayState.h"

namespace vxcdr {

namespace {
int trayClosed = 1;
} // namespace

int TrayState() { return trayClosed; }
void SetTrayState(int closed) { trayClosed = closed; }

} // namespace vxcdr
