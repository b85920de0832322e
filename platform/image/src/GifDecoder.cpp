#include "Decoders.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace imagekit {

namespace {

// An LZW code takes a bit or more and stands for at most 4096 pixels.
constexpr std::uint64_t kLzwRatio = 8 * 4096;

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

// Skips an extension, keeping what a graphics control block says.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock& control)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block)
        DGifExtensionToGCB(block[0], block + 1, &control);
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// The rows of the image whose descriptor was just read, interlaced ones put
// back in order.
bool ReadRows(GifFileType* gif, int width, int height, std::vector<std::uint8_t>& indices)
{
    indices.resize(static_cast<std::size_t>(width) * height);
    auto row = [&](int y) { return DGifGetLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width); };
    if (!gif->Image.Interlace) {
        for (int y = 0; y < height; ++y)
            if (row(y) == GIF_ERROR)
                return false;
        return true;
    }
    constexpr int kFirst[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kFirst[pass]; y < height; y += kStep[pass])
            if (row(y) == GIF_ERROR)
                return false;
    return true;
}

// Indices past the palette show its first colour.
IMAGEKIT_PIXEL_LOOP void ClampIndices(std::vector<std::uint8_t>& indices, std::size_t colours)
{
    for (std::uint8_t& index : indices)
        if (index >= colours)
            index = 0;
}

bool ReadFirstImage(GifFileType* gif, const Memory& memory, const GraphicsControlBlock& control,
                    PictureImage& picture)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return false;
    const int width = gif->Image.Width;
    const int height = gif->Image.Height;
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    if (!map || !AcceptablePictureSize(width, height) ||
        !CouldComeFrom(static_cast<std::uint64_t>(width) * height, memory.size - memory.at, kLzwRatio))
        return false;
    std::vector<std::uint8_t> indices;
    if (!ReadRows(gif, width, height, indices))
        return false;
    std::vector<RGBQUAD> palette;
    for (int i = 0; i < map->ColorCount; ++i)
        palette.push_back(RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0});
    ClampIndices(indices, palette.size());
    picture.SetPixels8(width, height, indices.data(), palette);
    if (control.TransparentColor >= 0 && control.TransparentColor < map->ColorCount)
        picture.SetTransIndex(control.TransparentColor);
    return true;
}

}  // namespace

// Only the first image is read: the rest of an animation is never shown.
bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    Memory memory{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
    if (!gif)
        return false;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    bool ok = false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == EXTENSION_RECORD_TYPE && ReadExtension(gif, control))
            continue;
        if (record == IMAGE_DESC_RECORD_TYPE)
            ok = ReadFirstImage(gif, memory, control, picture);
        break;
    }
    DGifCloseFile(gif, &error);
    return ok;
}

}  // namespace imagekit
