#include "dialogs/BatchDecode.h"

#include "document/FileKinds.h"
#include "document/ImportConverters.h"

#include <cstdio>

namespace {

std::string Reason(const char* kind, const std::string& detail)
{
    std::string text = std::string("the ") + kind + " file could not be decoded";
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

} // namespace

bool DecodeBatchSource(const std::string& path, std::string* work, std::string* error)
{
    work->clear();
    const char* source = path.c_str();
    // No owner: no wait dialog, only the status-bar progress.
    const HWND owner = nullptr;
    int status = 0;
    std::string decoded;
    std::string detail;
    const char* kind = nullptr;
    int done = 0;
    switch (DetectEditorFileKind(source, nullptr)) {
    case EDFILE_MP3:
        kind = "MP3";
        // Beyond the classic wave limits the stream decoder writes the 64-bit layout.
        done = FitsClassicWaveLimit(source, EDFILE_MP3) ? DecodeMp3File(source, decoded, &status, owner, false, detail)
                                                        : DecodeMp3Stream(source, decoded, &status, owner, false, detail);
        break;
    case EDFILE_OGG:
        kind = "Ogg Vorbis";
        done = DecodeOggFile(source, decoded, &status, owner);
        break;
    case EDFILE_FLAC: {
        kind = "FLAC";
        FLACVorbisComment comment;
        done = DecodeFlacFile(source, decoded, &comment, &status, owner);
        break;
    }
    default: return true;
    }
    if (done) {
        *work = decoded;
        return true;
    }
    if (!decoded.empty())
        std::remove(decoded.c_str());
    *error = Reason(kind, detail);
    return false;
}
