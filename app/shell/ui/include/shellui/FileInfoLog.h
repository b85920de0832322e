// The file information log: a diagnostic text file that exists while an
// audio open dialog is on screen. It holds the program, system and library
// versions, the device settings the preview uses and one trace per
// selection change, and goes when the dialog closes.
#pragma once

#include <string>

// Creates "fileinfoN.log" beside the settings file with its header; nothing
// when a log is open.
void StartFileInfoLog();
// Appends one formatted text, no line break added (callers begin with "\r\n").
void WriteFileInfoLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends a file's modification time and version fields (blank: none).
void WriteFileStampToInfoLog(const std::string& path);
// The closing block with the logging times.
void EndFileInfoLog();
// Deletes the log file; the next start makes a new one.
void DeleteFileInfoLog();
// Empty while no log is open.
const std::string& FileInfoLogPath();
