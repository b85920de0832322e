// Pictures from outside (marker pictures, cover art) on arbitrary bytes: a
// bitmap comes back or none does, and a bitmap has a size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "winui/WinGdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HBITMAP bitmap = winui::CreateBitmapFromPicture(data, size);
    if (!bitmap)
        return 0;
    BITMAP info{};
    if (::GetObject(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        std::abort();
    ::DeleteObject(bitmap);
    return 0;
}
