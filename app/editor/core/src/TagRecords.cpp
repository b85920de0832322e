#include "editor/TagRecords.h"

#include <cstring>
#include <initializer_list>

void ClearSongTagFields(SongTagFields* fields)
{
    if (!fields)
        return;
    for (char* text : {fields->title, fields->artist, fields->album, fields->comment, fields->genre, fields->copyright})
        std::memset(text, 0, 256);
    fields->year = -1;
    fields->track = -1;
    fields->third = -1;
}
