// What input monitoring needs of the wave editor: the active editor's
// document (its rate, and whether it is DSD-native). The editor registers
// the query; without it there is no active document.
#pragma once

class WaveDocument;

using ActiveDocumentFunction = WaveDocument* (*)();

void SetActiveDocumentFunction(ActiveDocumentFunction function);
// The active editor's document, or null.
WaveDocument* GetActiveDocument();
