// The tag records of one editor, one per tag format, and the copy of the
// source format's tags into all the others, so that whatever format the
// document is written in carries the tags of the file that was opened.
#pragma once

#include "VxMP3/Id3Tag.h"
#include "document/InfoListChunk.h"
#include "editor/DsdTag.h"
#include "editor/TagRecords.h"

#include <cstdint>

// One record per tag format.
struct TagRecordSet {
    TagRecordSet() { ClearSongTagFields(&windowsMedia); }

    CWaveInfoText info;         // file kind 4
    MP3_ID3TagV2 id3;           // 9
    SongTagFields windowsMedia; // 10
    CWaveTagText ogg;           // 11
    CMp4MetaText mp4;           // 13
    CWaveTagText flac;          // 18
    DSD_TAG dsd;                // 24
};

// Every record of source into target, the pictures copied too.
void CopyTagRecordSet(TagRecordSet* target, const TagRecordSet& source);

struct EditorTagRecords : TagRecordSet {
    // Resets every record but the source kind's and fills it from that one;
    // other kinds do nothing.
    void FillTagRecords(int sourceKind);

    // Keeps a copy of every record and raises the flag; RestoreTags puts the
    // copy back and lowers it. While the flag is up, tag dialogs leave the
    // document unmodified.
    void SnapshotTags();
    void RestoreTags();
    bool SnapshotTaken() const { return snapshotFlag != 0; }

private:
    std::uint32_t snapshotFlag = 0;
    TagRecordSet snapshot_;
};

// The file's ID3v2 tag, else its ID3v1 tag, into the record; nonzero when
// one was read.
int ReadMp3Tag(const char* path, MP3_ID3TagV2* record);
