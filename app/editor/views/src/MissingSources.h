// Sources the waveform drawing could not read. Painting only notes them; the
// pane reports each once, after the paint, in a message box of its own.
#pragma once

#include "winui/afxwin.h"

#include <string>

inline constexpr UINT kReportMissingSources = WM_USER + 0x3A1;

void NoteMissingSource(const std::string& path);
// A source that reads again may be reported again when it goes missing.
void NoteSourceReadable(const std::string& path);
bool HasMissingSourcesToReport();
// "File not found:" and the path, once per source.
void ReportMissingSources(CWnd* owner);
