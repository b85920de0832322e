#include "editor/OpenFile.h"

#include "editor/ChapterList.h"
#include "editor/WaveEditorModel.h"

int ImportMp4Chapters(WaveEditorModel& model, const char* source)
{
    ChapterList chapters;
    if (chapters.Load(source) != 0)
        return -1;
    for (int i = 0; i < chapters.GetCount(); ++i) {
        char title[1024] = {}, urlTitle[1024] = {}, url[1024] = {};
        chapters.CopyTitle(i, title, sizeof title);
        chapters.CopyUrlTitle(i, urlTitle, sizeof urlTitle);
        chapters.CopyUrl(i, url, sizeof url);
        int size = 0;
        const unsigned char* bytes = chapters.GetPicture(i, &size);
        CMarkerImageRef picture;
        picture.SetBytes(bytes, static_cast<std::size_t>(size));
        model.Markers().Add(static_cast<std::int64_t>(chapters.GetPosition(i)), title, MARK_CHAPTER, 0, urlTitle,
                            url, &picture);
    }
    model.NotifyMarkersChanged();
    // Chapters read at open are no change.
    model.modified = false;
    return 0;
}
