// Why the desktop could not open a document or link, for the user.
#pragma once

#include <string>

// The message for a failed ShellExecute result; empty for other codes.
std::string ShellExecuteErrorText(int code);
