#include "VxFLAC/VxFLAC.h"

#include "VxOutside/FileReplacement.h"
#include "VxOutside/VorbisComments.h"

#include <FLAC/metadata.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ChainDeleter {
    void operator()(FLAC__Metadata_Chain* chain) const { FLAC__metadata_chain_delete(chain); }
};
struct IteratorDeleter {
    void operator()(FLAC__Metadata_Iterator* it) const { FLAC__metadata_iterator_delete(it); }
};

// The chain's comment block, a new one after the stream information when
// there is none; null when that fails.
FLAC__StreamMetadata* CommentBlock(FLAC__Metadata_Chain* chain)
{
    std::unique_ptr<FLAC__Metadata_Iterator, IteratorDeleter> it(FLAC__metadata_iterator_new());
    if (!it)
        return nullptr;
    FLAC__metadata_iterator_init(it.get(), chain);
    do {
        if (FLAC__metadata_iterator_get_block_type(it.get()) == FLAC__METADATA_TYPE_VORBIS_COMMENT)
            return FLAC__metadata_iterator_get_block(it.get());
    } while (FLAC__metadata_iterator_next(it.get()));
    FLAC__metadata_iterator_init(it.get(), chain);
    FLAC__StreamMetadata* block = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
    if (!block)
        return nullptr;
    if (!FLAC__metadata_iterator_insert_block_after(it.get(), block)) {
        FLAC__metadata_object_delete(block);
        return nullptr;
    }
    return block;
}

bool WriteComments(const char* path, const std::vector<std::string>& lines)
{
    std::unique_ptr<FLAC__Metadata_Chain, ChainDeleter> chain(FLAC__metadata_chain_new());
    if (!chain || !FLAC__metadata_chain_read(chain.get(), path))
        return false;
    FLAC__StreamMetadata* block = CommentBlock(chain.get());
    if (!block || !FLAC__metadata_object_vorbiscomment_resize_comments(block, 0))
        return false;
    for (const std::string& line : lines) {
        FLAC__StreamMetadata_VorbisComment_Entry entry;
        entry.length = static_cast<FLAC__uint32>(line.size());
        entry.entry = reinterpret_cast<FLAC__byte*>(const_cast<char*>(line.data()));
        if (!FLAC__format_vorbiscomment_entry_is_legal(entry.entry, entry.length) ||
            !FLAC__metadata_object_vorbiscomment_append_comment(block, entry, true))
            return false;
    }
    FLAC__metadata_chain_sort_padding(chain.get());
    return FLAC__metadata_chain_write(chain.get(), true, true);
}

}  // namespace

int FLAC_PutVorbisComment(const char* path, const FLACVorbisComment* comment)
{
    if (!path || !comment || !FLAC_IsFLAC(path, nullptr))
        return 0;
    const char* const named[6] = {comment->title, comment->artist, comment->album,
                                  comment->tracknumber, comment->date, comment->genre};
    const std::vector<std::string> lines =
        vxoutside::JoinVorbisComments(named, comment->comments, comment->numComments);
    const bool done = vxoutside::ReplaceFileByPath(path, [&](const char* temporaryPath) {
        std::FILE* in = std::fopen(path, "rb");
        std::FILE* out = in ? std::fopen(temporaryPath, "wb") : nullptr;
        bool copied = out && vxoutside::CopyBytes(in, out, -1);
        if (out)
            copied = std::fclose(out) == 0 && copied;
        if (in)
            std::fclose(in);
        return copied && WriteComments(temporaryPath, lines);
    });
    return done ? 1 : 0;
}
