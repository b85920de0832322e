// The envelope's "Select Range" command: the range dialog over the
// document, then the shown lane's points between the chosen positions.
#pragma once

#include "editorviews/EnvelopeEditor.h"

#include <cstdint>

// False when the dialog was cancelled or chose no range.
bool RunEnvelopeSelectRange(CWnd* parent, EnvelopeEditor& editor, std::int64_t length, std::uint32_t rate);
