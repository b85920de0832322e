#include "editor/TagCarry.h"
#include "editor/TagSnapshot.h"
#include "editor/TagUtilities.h"

#include <cstring>

bool CopyWaveTagInfo(DSD_TAG* target, const DSD_TAG& source)
{
    if (target == &source)
        return true;
    ClearWaveTagInfo(target);
    target->fileType = source.fileType;
    target->year = source.year;
    const struct {
        char* to;
        const char* from;
    } texts[] = {{target->title, source.title},     {target->artist, source.artist},   {target->album, source.album},
                 {target->comment, source.comment}, {target->track, source.track},     {target->genre, source.genre},
                 {target->composer, source.composer}, {target->copyright, source.copyright}};
    for (const auto& text : texts)
        std::memcpy(text.to, text.from, DSD_TAG::TextSize);
    for (int i = 0; i < source.pictureCount; ++i) {
        const DSD_PICTURE* from = source.GetPicture(i);
        const int at = target->AddPicture(from->dataSize, -1, false);
        if (at < 0)
            return false;
        DSD_PICTURE* to = target->GetPicture(at);
        std::memcpy(to->mimeType, from->mimeType, sizeof to->mimeType);
        std::memcpy(to->description, from->description, sizeof to->description);
        to->pictureType = from->pictureType;
        if (from->dataSize > 0 && from->data)
            std::memcpy(to->data, from->data, static_cast<std::size_t>(from->dataSize));
    }
    return true;
}

void CopyTagRecordSet(TagRecordSet* target, const TagRecordSet& source)
{
    target->info = source.info;
    target->id3 = source.id3;
    CopyTagTextRecord(&target->windowsMedia, &source.windowsMedia);
    target->ogg = source.ogg;
    target->mp4 = source.mp4;
    target->flac = source.flac;
    CopyWaveTagInfo(&target->dsd, source.dsd);
}

void EditorTagRecords::SnapshotTags()
{
    CopyTagRecordSet(&snapshot_, *this);
    snapshotFlag = 1;
}

void EditorTagRecords::RestoreTags()
{
    CopyTagRecordSet(this, snapshot_);
    snapshotFlag = 0;
}
