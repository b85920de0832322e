// Input that Xlib has already read off the connection but nobody has handled.
#pragma once

namespace winui::detail {

// Any Xlib call that reads the connection (a sync, a pointer query, a check for
// one kind of event) leaves the other events it read in Xlib's own queue, where
// a wait on the connection's socket never sees them: a button release could
// sit there until the next input arrived. Handles them; true when there were any.
bool DispatchEventsXlibHolds();

} // namespace winui::detail
