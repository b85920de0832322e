// The tray state the library remembers for every object: 1 closed, 0 open.
#pragma once

namespace vxcdr {

int TrayState();
void SetTrayState(int closed);

} // namespace vxcdr
