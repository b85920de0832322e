// The filter texts of the audio open dialog and of the CD track list's
// add-file dialog, in English or Japanese; the application chooses the
// language while it is constructed and the file dialogs read the texts.
#pragma once

void InitOpenFileFilter(bool japanese);
void InitExportFileFilter(bool japanese);

// The chosen texts; null before the Init call.
const char* GetOpenFileFilter();
const char* GetExportFileFilter();
