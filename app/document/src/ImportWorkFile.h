#pragma once

#include <string>

namespace importwork {

// The next free work name ("...QR_nnnn.tmp") with extension appended; empty
// when the work folder has no free name.
std::string NewWorkPath(const char* extension);

// Removes a partial work file; no error when there is none.
void RemoveWorkFile(const std::string& path);

// Shows text in an OK message box.
void ShowError(const std::string& text);

}  // namespace importwork
