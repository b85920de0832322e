#include "editorwindow/TagEditing.h"

#include "document/FileKinds.h"
#include "editorwindow/TagDialogs.h"

#include "VxWaveCore/WindowsMediaTags.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <vector>

namespace {

constexpr int kFrontCover = 3;

std::string Text(const char* text)
{
    return text ? text : "";
}

std::string Field(const char* field, std::size_t capacity)
{
    return std::string(field, strnlen(field, capacity));
}

// Into a fixed field, cut to fit with its terminator and never inside a character.
void PutField(char* field, std::size_t capacity, const std::string& text)
{
    std::size_t length = std::min(text.size(), capacity - 1);
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memset(field, 0, capacity);
    std::memcpy(field, text.data(), length);
}

bool EditId3(MP3_ID3TagV2& id3)
{
    CQVTMP3ID3TagV2Dlg dialog;
    dialog.title = Text(id3.title());
    dialog.artist = Text(id3.artist());
    dialog.album = Text(id3.album());
    dialog.comment = Text(id3.comment());
    dialog.genre = Text(id3.genre());
    dialog.year = id3.year();
    dialog.track = Text(id3.track());
    dialog.composer = Text(id3.composer());
    dialog.copyright = Text(id3.copyright());
    if (dialog.DoModal() != IDOK)
        return false;
    id3.set_title(dialog.title.c_str());
    id3.set_artist(dialog.artist.c_str());
    id3.set_album(dialog.album.c_str());
    id3.set_comment(dialog.comment.c_str());
    id3.set_genre(dialog.genre.c_str());
    id3.set_year(dialog.year);
    id3.set_track(dialog.track.c_str());
    id3.set_composer(dialog.composer.c_str());
    id3.set_copyright(dialog.copyright.c_str());
    return true;
}

// The local clock's year, -1 when it has no calendar date.
int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    return localtime_r(&now, &local) ? local.tm_year + 1900 : -1;
}

bool EditWindowsMedia(SongTagFields& fields)
{
    CQVTWMAID3TagV1Dlg dialog;
    char* texts[] = {fields.title, fields.artist, fields.album, fields.comment, fields.genre, fields.copyright};
    std::string* values[] = {&dialog.title, &dialog.artist, &dialog.album, &dialog.comment, &dialog.genre,
                             &dialog.copyright};
    for (int i = 0; i < 6; ++i)
        *values[i] = Field(texts[i], sizeof fields.title);
    dialog.year = fields.year == -1 ? CurrentYear() : fields.year;
    dialog.track = fields.track < 0 ? 1 : fields.track;
    char name[128];
    for (int number = 0; wvGetGenreName(number, name, sizeof name); ++number)
        dialog.genres.emplace_back(name);
    if (dialog.DoModal() != IDOK)
        return false;
    for (int i = 0; i < 6; ++i)
        PutField(texts[i], sizeof fields.title, *values[i]);
    fields.year = dialog.year;
    fields.track = dialog.track;
    return true;
}

bool EditVorbis(CWaveTagText& set, bool flac)
{
    CQVTOggTaginfoDlg dialog(flac);
    dialog.title = set.title;
    dialog.artist = set.artist;
    dialog.album = set.album;
    dialog.date = set.date;
    dialog.genre = set.genre;
    dialog.track = set.track;
    dialog.comments = set.comments;
    if (dialog.DoModal() != IDOK)
        return false;
    set = CWaveTagText{dialog.title, dialog.artist, dialog.album, dialog.track, dialog.date, dialog.genre,
                       dialog.comments};
    return true;
}

bool EditMp4(CMp4MetaText& meta)
{
    CQVTMP4MetaDlg dialog;
    dialog.meta = meta;
    if (dialog.DoModal() != IDOK)
        return false;
    meta = dialog.meta;
    return true;
}

// The picture the dialog shows: the front cover when it has data, else the first.
const DSD_PICTURE* ShownPicture(const DSD_TAG& tag)
{
    for (int i = 0; i < tag.pictureCount; ++i) {
        const DSD_PICTURE* p = tag.GetPicture(i);
        if (p && p->pictureType == kFrontCover) {
            if (p->data && p->dataSize > 0)
                return p;
            break;
        }
    }
    const DSD_PICTURE* first = tag.GetPicture(0);
    return first && first->data && first->dataSize > 0 ? first : nullptr;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

// The file's bytes become the front cover; a file that cannot be read changes nothing.
void TakePicture(DSD_TAG& tag, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || bytes.size() > 0x7FFFFFFF)
        return;
    const int at = tag.AddPicture(static_cast<int>(bytes.size()), kFrontCover, true);
    if (at < 0)
        return;
    DSD_PICTURE* picture = tag.GetPicture(at);
    std::copy(bytes.begin(), bytes.end(), picture->data);
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg"))
        PutField(picture->mimeType, sizeof picture->mimeType, "image/jpeg");
    else if (EndsWith(path, ".png"))
        PutField(picture->mimeType, sizeof picture->mimeType, "image/png");
}

bool EditDsd(DSD_TAG& tag)
{
    CQVTDSDID3TagV2Dlg dialog;
    char* texts[] = {tag.title, tag.artist, tag.album, tag.comment, tag.track, tag.genre, tag.composer, tag.copyright};
    std::string* values[] = {&dialog.title, &dialog.artist, &dialog.album, &dialog.comment,
                             &dialog.track, &dialog.genre,  &dialog.composer, &dialog.copyright};
    for (int i = 0; i < 8; ++i)
        *values[i] = Field(texts[i], DSD_TAG::TextSize);
    dialog.year = static_cast<int>(tag.year);
    if (const DSD_PICTURE* shown = ShownPicture(tag)) {
        dialog.picture = shown->data;
        dialog.pictureSize = shown->dataSize;
    }
    if (dialog.DoModal() != IDOK)
        return false;
    for (int i = 0; i < 8; ++i)
        PutField(texts[i], DSD_TAG::TextSize, *values[i]);
    tag.year = static_cast<std::uint32_t>(std::max(dialog.year, 0));
    if (!dialog.picturePath.empty())
        TakePicture(tag, dialog.picturePath);
    return true;
}

} // namespace

bool HasTagEditor(int kind)
{
    switch (kind) {
    case EDFILE_WAVE:
    case EDFILE_MP3:
    case EDFILE_OGG:
    case EDFILE_M4A:
    case EDFILE_FLAC:
    case EDFILE_DSF:
        return true;
    case EDFILE_WMA:
        return vdIsWmTagAvailable() != 0;
    default:
        return false;
    }
}

bool EditTagsOfKind(int kind, EditorTagRecords& tags)
{
    switch (kind) {
    case EDFILE_MP3:
        return EditId3(tags.id3);
    case EDFILE_WMA:
        return vdIsWmTagAvailable() && EditWindowsMedia(tags.windowsMedia);
    case EDFILE_OGG:
        return EditVorbis(tags.ogg, false);
    case EDFILE_M4A:
        return EditMp4(tags.mp4);
    case EDFILE_FLAC:
        return EditVorbis(tags.flac, true);
    case EDFILE_DSF:
        return EditDsd(tags.dsd);
    default:
        return false;
    }
}
