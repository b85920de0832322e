// The atom-tree rewriter: load, move the media data last with the chunk
// offsets relocated, write.
#include <cstddef>
#include <cstdint>

#include "AtomTreeRewriter.h"
#include "FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    AtomTreeRewriter rewriter;
    if (rewriter.load(input.Hold(data, size)) == RewriteLoad::Loaded && rewriter.moveMovieFirst())
        rewriter.write("/dev/null");
    return 0;
}
