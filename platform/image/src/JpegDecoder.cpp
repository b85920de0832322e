#include "Decoders.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace imagekit {

namespace {

struct ErrorJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr, int) {}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureImage& picture)
{
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = Fail;
    error.base.emit_message = Quiet;
    // Nothing that needs destroying lives between here and a jump back.
    std::vector<std::uint8_t>* rgb = new std::vector<std::uint8_t>;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete rgb;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    bool ok = info.output_components == 3 && width > 0 && height > 0 &&
              static_cast<std::int64_t>(width) * height <= PictureImage::kMaxPixels;
    if (ok) {
        rgb->resize(static_cast<std::size_t>(width) * height * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = rgb->data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        picture.SetPixels24(width, height, rgb->data(), nullptr);
    }
    jpeg_destroy_decompress(&info);
    delete rgb;
    return ok;
}

}  // namespace imagekit
