// What the recording and import dialogs hand to the CD writer library and
// take back from it: the burn track list, the CD-Text packs, the disc's
// tracks with their CD-Text and the names of ripped files.
#pragma once

#include "cdmodel/CdTrackList.h"
#include "vxcdr/VxCDR.h"

#include <cstdint>
#include <string>
#include <vector>

// Fills the writer's track list from the prepared tracks; the track count.
int FillBurnTrackList(const CdTrackList& list, CVxCDR& writer);

// Builds the list's CD-Text into packs (owned by the caller, who keeps them
// until the burn is over) and hands them to the writer; no packs without text.
void HandOverCdText(const CdTrackList& list, CVxCDR& writer, std::vector<std::uint8_t>& packs);

// Album and track texts of a disc.
struct DiscText {
    std::string albumTitle;
    std::string albumArtist;
    std::vector<std::string> titles;  // by track, from track 1
    std::vector<std::string> artists;
};
// The disc's CD-Text as UTF-8; empty texts when it has none.
DiscText ReadDiscText(CVxCDR& reader, int trackCount);

struct RipRequest {
    // With names from the disc: the folder that gets the artist's and album's
    // folders and the titled files. Otherwise the output file's path: one
    // track takes it as it is, several get "_" and the track number before
    // the extension.
    std::string baseFolder;
    bool namesFromDisc = true;
    bool addTrackNumber = true;
    std::vector<int> tracks; // 0-based indexes to rip, in disc order
};
struct RipResult {
    int ok = 0;
    int cancelled = 0;
    std::string folder;             // where the files went
    std::vector<std::string> files; // the finished files
    std::string failure;            // why the rip failed: the writer library's last error, or the folder's
};
// Rips the chosen tracks of the disc in the reader (its table already read)
// into WAV files named from the disc's texts. A cancelled rip leaves only
// the tracks finished before it. progress: (percent, record) → 0 stops.
RipResult RipDisc(CVxCDR& reader, const DiscText& text, const RipRequest& request, VxCDR_ProgressFunc progress,
                  void* userData);

// Output name of ripped track index (0-based) from the disc's texts: the
// two-digit number and a blank when asked, then the safe title.
std::string RipTrackName(int index, const std::string& title, bool addTrackNumber);
// The folder a rip from the disc's texts goes to: base, then the artist's
// and the album's folder, each only when known, made safe.
std::string RipFolder(const std::string& base, const std::string& artist, const std::string& album);
