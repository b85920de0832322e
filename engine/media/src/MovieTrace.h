// Numbered step lines appended to a log file the caller names (none: nothing).
#pragma once

void AppendTraceLine(const char* logPath, const char* format, ...) __attribute__((format(printf, 2, 3)));
