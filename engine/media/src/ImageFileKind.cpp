#include "VxWaveCore/ImageAndMovieManager.h"

#include <strings.h>

#include <cstring>

ImageFileKind GetImageFileKind(const char* name)
{
    if (!name)
        return IMAGEFILE_NONE;
    const std::size_t n = std::strlen(name);
    struct Ending {
        const char* letters;
        ImageFileKind kind;
    };
    if (n >= 5 && name[n - 5] == '.') {
        for (const Ending e : {Ending{"jpeg", IMAGEFILE_JPEG}, Ending{"tiff", IMAGEFILE_TIFF}})
            if (strcasecmp(name + n - 4, e.letters) == 0)
                return e.kind;
        return IMAGEFILE_NONE;
    }
    if (n >= 4 && name[n - 4] == '.') {
        for (const Ending e : {Ending{"bmp", IMAGEFILE_BMP}, Ending{"jpg", IMAGEFILE_JPEG}, Ending{"png", IMAGEFILE_PNG},
                               Ending{"gif", IMAGEFILE_GIF}, Ending{"tif", IMAGEFILE_TIFF}})
            if (strcasecmp(name + n - 3, e.letters) == 0)
                return e.kind;
    }
    return IMAGEFILE_NONE;
}
