#include "VorbisComment.h"

#include "VxOutside/VorbisComments.h"

#include <cstdlib>
#include <vector>

FLACVorbisComment::~FLACVorbisComment()
{
    VorbisCommentClear(this);
}

void VorbisCommentClear(FLACVorbisComment* c)
{
    if (!c)
        return;
    for (char** text : {&c->title, &c->artist, &c->album, &c->tracknumber, &c->date, &c->genre}) {
        std::free(*text);
        *text = nullptr;
    }
    for (int i = 0; i < c->numComments && c->comments; ++i)
        std::free(c->comments[i]);
    std::free(c->comments);
    c->comments = nullptr;
    c->numComments = 0;
}

namespace vxflac {

bool FillComment(FLACVorbisComment& record, const FLAC__StreamMetadata_VorbisComment& block)
{
    VorbisCommentClear(&record);
    std::vector<vxoutside::CommentLine> lines;
    lines.reserve(block.num_comments);
    for (FLAC__uint32 i = 0; i < block.num_comments; ++i)
        lines.push_back({reinterpret_cast<const char*>(block.comments[i].entry), block.comments[i].length});
    const vxoutside::NamedCommentFields named{
        {&record.title, &record.artist, &record.album, &record.tracknumber, &record.date, &record.genre}};
    if (vxoutside::SplitVorbisComments(lines.data(), lines.size(), named, &record.comments, &record.numComments))
        return true;
    VorbisCommentClear(&record);
    return false;
}

}  // namespace vxflac
