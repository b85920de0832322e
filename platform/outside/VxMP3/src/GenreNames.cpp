#include "GenreNames.h"

#include "VxMP3/Id3Tag.h"
#include "VxOutside/Id3Genres.h"

#include <cstring>

namespace vxmp3 {

const char* GenreName(int number)
{
    return vxoutside::Id3v1GenreName(number);
}

}  // namespace vxmp3

int GetID3TagV1_GenreName(int genre, char* buffer, int size)
{
    const char* name = vxmp3::GenreName(genre);
    if (!name || !buffer || size <= 0 || std::strlen(name) >= static_cast<std::size_t>(size))
        return 0;
    std::memcpy(buffer, name, std::strlen(name) + 1);
    return 1;
}
