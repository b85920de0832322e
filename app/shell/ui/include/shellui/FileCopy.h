// Copying a finished file to its destination under the wait dialog.
#pragma once

#include "win32/types.h"

// 1 copied, 0 failed (with a message when the destination failed: it could
// not be created, its disk is full, a write went wrong), -1 cancelled. A
// failed or cancelled copy leaves no destination file; a source that ends
// before the size it had at the start counts as failed.
int CopyFileWithProgress(LPCSTR source, LPCSTR destination, BOOL cancellable);
