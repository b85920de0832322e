#include "Decoders.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace imagekit {

namespace {

// Progressive files with more scans than this are refused: each scan walks
// every block of the picture again.
constexpr int kMaxScans = 500;
// The decoder's own memory, its whole-picture coefficients included.
constexpr long kMaxLibraryMemory = 1L << 30;

struct ErrorJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

void LimitScans(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        Fail(info);
}

// Huffman coding spends a bit or more on each 8 x 8 block; arithmetic coding
// has no such floor, and only the size cap holds it.
bool SizeCouldComeFrom(const jpeg_decompress_struct& info, std::size_t size)
{
    const std::uint64_t blocks = ((info.image_width + 7ull) / 8) * ((info.image_height + 7ull) / 8);
    return info.arith_code || CouldComeFrom(blocks, size, 8);
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    jpeg_decompress_struct info{};
    ErrorJump error{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = Fail;
    error.base.emit_message = Quiet;
    progress.progress_monitor = LimitScans;
    // Nothing that needs destroying lives between here and a jump back.
    std::vector<std::uint8_t>* rgb = new std::vector<std::uint8_t>;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete rgb;
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = kMaxLibraryMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    bool ok = AcceptablePictureSize(info.image_width, info.image_height) && SizeCouldComeFrom(info, size);
    if (ok) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        ok = info.output_components == 3;
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    if (ok) {
        rgb->resize(static_cast<std::size_t>(width) * height * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rgb->data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        picture.SetPixels24(width, height, rgb->data(), 3, false);
    }
    jpeg_destroy_decompress(&info);
    delete rgb;
    return ok;
}

}  // namespace imagekit
