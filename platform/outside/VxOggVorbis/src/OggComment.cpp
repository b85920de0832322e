#include "OggFile.h"

#include "VxOggVorbis/VxOggVorbis.h"

#include "VxOutside/VorbisComments.h"

#include <cstdlib>
#include <vector>


void FreeOggCommentBuffer(OggVorbisComment* comment)
{
    if (!comment)
        return;
    for (char* text : {comment->title, comment->artist, comment->album, comment->track, comment->date, comment->genre})
        std::free(text);
    for (int i = 0; i < comment->count && comment->comments; ++i)
        std::free(comment->comments[i]);
    std::free(comment->comments);
    *comment = OggVorbisComment{};
}

int GetOggComment(const char* path, OggVorbisComment* comment)
{
    if (!comment)
        return 0;
    vxogg::OggFile file;
    if (!file.Open(path))
        return 0;
    const vorbis_comment* vc = ov_comment(file.Get(), -1);
    if (!vc)
        return 0;
    FreeOggCommentBuffer(comment);
    std::vector<vxoutside::CommentLine> lines;
    lines.reserve(static_cast<std::size_t>(vc->comments > 0 ? vc->comments : 0));
    for (int i = 0; i < vc->comments; ++i)
        lines.push_back({vc->user_comments[i], static_cast<std::size_t>(vc->comment_lengths[i])});
    const vxoutside::NamedCommentFields named{
        {&comment->title, &comment->artist, &comment->album, &comment->track, &comment->date, &comment->genre}};
    if (vxoutside::SplitVorbisComments(lines.data(), lines.size(), named, &comment->comments, &comment->count))
        return 1;
    FreeOggCommentBuffer(comment);
    return 0;
}
