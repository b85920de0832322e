// The tags and information of the source format that an open takes over
// into the editor's tag records (and its bit rate).
#pragma once

class FLACVorbisComment;
class WaveEditorModel;

// The comments a FLAC decode filled, into the FLAC text set.
void TakeFlacComment(WaveEditorModel& model, const FLACVorbisComment& comment);

// Read after the document opened, by the model's file kind, from source.
void ReadTagsAtOpen(WaveEditorModel& model, const char* source);
