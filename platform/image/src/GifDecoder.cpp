#include "Decoders.h"

#include <gif_lib.h>

#include <cstring>

namespace imagekit {

namespace {

struct Memory {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int count)
{
    auto* m = static_cast<Memory*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), m->size - m->at);
    std::memcpy(out, m->data + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

}  // namespace

bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    Memory memory{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
    if (!gif)
        return false;
    bool ok = false;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& first = gif->SavedImages[0];
        const int width = first.ImageDesc.Width;
        const int height = first.ImageDesc.Height;
        const ColorMapObject* map = first.ImageDesc.ColorMap ? first.ImageDesc.ColorMap : gif->SColorMap;
        if (map && first.RasterBits && width > 0 && height > 0 &&
            static_cast<std::int64_t>(width) * height <= PictureImage::kMaxPixels) {
            std::vector<RGBQUAD> palette;
            for (int i = 0; i < map->ColorCount; ++i)
                palette.push_back(RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0});
            std::vector<std::uint8_t> indices(first.RasterBits, first.RasterBits + width * height);
            for (std::uint8_t& index : indices)
                if (index >= palette.size())
                    index = 0;
            picture.SetPixels8(width, height, indices.data(), palette);
            GraphicsControlBlock control{};
            if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK && control.TransparentColor >= 0 &&
                control.TransparentColor < map->ColorCount)
                picture.SetTransIndex(control.TransparentColor);
            ok = true;
        }
    }
    DGifCloseFile(gif, &error);
    return ok;
}

}  // namespace imagekit
