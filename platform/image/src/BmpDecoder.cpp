#include "Decoders.h"

namespace imagekit {

namespace {

std::uint32_t Le(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// A channel under its mask, scaled to 8 bits.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    const std::uint32_t v = (value >> shift) & mask;
    return static_cast<std::uint8_t>(mask == 0xFF ? v : std::uint64_t{v} * 255 / mask);
}

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t offBits = Le(data + 10, 4);
    const std::uint32_t headerBytes = Le(data + 14, 4);
    const bool core = headerBytes == 12;
    if ((!core && headerBytes < 40) || headerBytes > size - 14)
        return false;
    const std::int32_t width = core ? static_cast<std::int32_t>(Le(data + 18, 2)) : static_cast<std::int32_t>(Le(data + 18, 4));
    const std::int32_t rawHeight =
        core ? static_cast<std::int32_t>(Le(data + 20, 2)) : static_cast<std::int32_t>(Le(data + 22, 4));
    const int depth = static_cast<int>(core ? Le(data + 24, 2) : Le(data + 28, 2));
    const std::uint32_t compression = core ? 0 : Le(data + 30, 4);
    const std::uint32_t used = core ? 0 : Le(data + 46, 4);
    // Bit fields: 16 and 32 bits with their red, green and blue masks.
    constexpr std::uint32_t kBitFields = 3;
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    if (compression != 0 && !(compression == kBitFields && (depth == 16 || depth == 32)))
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (depth == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (compression == kBitFields) {
        // In the header from version 2 on, else right after it.
        if (headerBytes < 52 && 14u + headerBytes + 12 > size)
            return false;
        const std::uint8_t* m = data + (headerBytes >= 52 ? 54 : 14 + headerBytes);
        for (int i = 0; i < 3; ++i)
            masks[i] = Le(m + 4 * i, 4);
    }
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (static_cast<std::int64_t>(width) * height > PictureImage::kMaxPixels)
        return false;

    std::vector<RGBQUAD> palette;
    if (depth <= 8) {
        const std::uint32_t count = used ? used : 1u << depth;
        const std::size_t entry = core ? 3 : 4;
        const std::size_t at = 14 + headerBytes;
        if (count > 256 || count * entry > size - at)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* p = data + at + i * entry;
            palette.push_back(RGBQUAD{p[0], p[1], p[2], 0});
        }
    }
    const std::size_t stride = ((static_cast<std::size_t>(width) * depth + 31) / 32) * 4;
    if (offBits > size || stride * height > size - offBits)
        return false;
    const std::uint8_t* bits = data + offBits;
    auto row = [&](std::int32_t y) { return bits + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y); };

    if (depth <= 8) {
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
        const int perByte = 8 / depth;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                const int shift = (perByte - 1 - x % perByte) * depth;
                std::uint8_t index = static_cast<std::uint8_t>((row(y)[x / perByte] >> shift) & ((1 << depth) - 1));
                if (index >= palette.size())
                    index = 0;
                indices[static_cast<std::size_t>(y) * width + x] = index;
            }
        picture.SetPixels8(width, height, indices.data(), palette);
        return true;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const int bytes = depth / 8;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytes;
            std::uint8_t* q = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            if (depth == 24) {
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                continue;
            }
            const std::uint32_t v = Le(p, bytes);
            for (int c = 0; c < 3; ++c)
                q[c] = Channel(v, masks[c]);
        }
    picture.SetPixels24(width, height, rgb.data(), 3, false);
    return true;
}

}  // namespace imagekit
