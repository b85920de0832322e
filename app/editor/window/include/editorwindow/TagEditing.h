// The tag dialog of each compressed or DSD file kind on the editor's
// matching tag record.
#pragma once

#include "editor/TagCarry.h"

// The kind has a tag dialog: PCM WAVE, MP3, Ogg Vorbis, M4A, FLAC, DSF, and
// WMA while Windows Media tags are available.
bool HasTagEditor(int kind);

// Opens the dialog of kind (9, 10, 11, 13, 18 or 24) on its record; true when
// it ended with OK, the record then holding what the user left there.
bool EditTagsOfKind(int kind, EditorTagRecords& tags);
