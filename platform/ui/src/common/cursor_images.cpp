// Created cursors and loaded icons: a picture and a hot spot per handle.
// Their handles lie above the standard shapes' IDC_ numbers.
#include "../CursorImages.h"

#include "winui/CursorImage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace {

struct CreatedCursor {
    juce::Image image;
    int hotX = 0;
    int hotY = 0;
    bool icon = false;
    // Made on first show, on the user-interface thread.
    std::optional<juce::MouseCursor> shown;
};

std::mutex tableLock;
std::map<ULONG_PTR, std::shared_ptr<CreatedCursor>> table;
ULONG_PTR nextHandle = 0x10000;

std::shared_ptr<CreatedCursor> Find(HCURSOR cursor)
{
    std::lock_guard<std::mutex> lock(tableLock);
    const auto it = table.find(reinterpret_cast<ULONG_PTR>(cursor));
    return it == table.end() ? nullptr : it->second;
}

bool Bit(const std::uint8_t* plane, int stride, int x, int y)
{
    return (plane[y * stride + x / 8] >> (7 - x % 8)) & 1;
}

} // namespace

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane)
{
    if (nWidth < 1 || nHeight < 1 || nWidth > 256 || nHeight > 256 || !pvANDPlane || !pvXORPlane ||
        xHotSpot < 0 || yHotSpot < 0 || xHotSpot >= nWidth || yHotSpot >= nHeight)
        return nullptr;
    const int stride = (nWidth + 15) / 16 * 2;
    const auto* andPlane = static_cast<const std::uint8_t*>(pvANDPlane);
    const auto* xorPlane = static_cast<const std::uint8_t*>(pvXORPlane);
    juce::Image image(juce::Image::ARGB, nWidth, nHeight, true);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const bool a = Bit(andPlane, stride, x, y), b = Bit(xorPlane, stride, x, y);
            if (a && !b)
                continue;
            image.setPixelAt(x, y, !a && b ? juce::Colours::white : juce::Colours::black);
        }
    return winui::detail::AddCreatedCursor(std::move(image), xHotSpot, yHotSpot, false);
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    const std::shared_ptr<CreatedCursor> cursor = Find(hIcon);
    if (!cursor || !piconinfo)
        return FALSE;
    *piconinfo = ICONINFO{cursor->icon ? TRUE : FALSE, static_cast<DWORD>(cursor->hotX),
                          static_cast<DWORD>(cursor->hotY), nullptr, nullptr};
    return TRUE;
}

namespace winui {

juce::Image CursorImage(HCURSOR cursor)
{
    const std::shared_ptr<CreatedCursor> found = Find(cursor);
    return found ? found->image.createCopy() : juce::Image();
}

} // namespace winui

namespace winui::detail {

HCURSOR AddCreatedCursor(juce::Image image, int hotX, int hotY, bool icon)
{
    auto cursor = std::make_shared<CreatedCursor>();
    cursor->image = std::move(image);
    cursor->hotX = hotX;
    cursor->hotY = hotY;
    cursor->icon = icon;
    std::lock_guard<std::mutex> lock(tableLock);
    const ULONG_PTR handle = nextHandle++;
    table.emplace(handle, std::move(cursor));
    return reinterpret_cast<HCURSOR>(handle);
}

bool IsIcon(HCURSOR cursor)
{
    const std::shared_ptr<CreatedCursor> found = Find(cursor);
    return found && found->icon;
}

bool FindCreatedCursor(HCURSOR cursor, juce::MouseCursor* out)
{
    const std::shared_ptr<CreatedCursor> found = Find(cursor);
    if (!found)
        return false;
    if (!found->shown)
        found->shown.emplace(found->image, found->hotX, found->hotY);
    *out = *found->shown;
    return true;
}

bool DestroyCreatedCursor(HCURSOR cursor)
{
    std::lock_guard<std::mutex> lock(tableLock);
    const auto it = table.find(reinterpret_cast<ULONG_PTR>(cursor));
    if (it == table.end() || it->second->icon)
        return false;
    table.erase(it);
    return true;
}

} // namespace winui::detail
