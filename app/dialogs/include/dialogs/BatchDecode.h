// MP3, Ogg Vorbis and FLAC sources decoded as the editor opens them: into a
// PCM work file that the batch run reads and then removes.
#pragma once

#include <string>

// For a compressed source, the decoded work file's path in *work (the
// caller removes it); for any other file *work stays empty. False with a
// reason when a compressed source cannot be decoded; no work file remains.
bool DecodeBatchSource(const std::string& path, std::string* work, std::string* error);
