// Icons of the program's resources: PNG pictures kept with the created
// cursors, one shared handle per id.
#include "../CursorImages.h"
#include "../Resources.h"

#include "winui/CursorImage.h"
#include "winui/Icon.h"

#include <map>
#include <mutex>

namespace {

constexpr UINT kIconResource = 14;

std::mutex loadedLock;
std::map<UINT, HICON> loaded;

} // namespace

HICON LoadIcon(HINSTANCE, LPCSTR lpIconName)
{
    const UINT id = winui::detail::ResourceId(lpIconName);
    if (id == 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(loadedLock);
    if (const auto it = loaded.find(id); it != loaded.end())
        return it->second;
    const winui::res::Entry* e = winui::res::FindResource(kIconResource, id);
    if (!e)
        return nullptr;
    juce::Image image = juce::ImageFileFormat::loadFrom(e->data, e->count);
    if (!image.isValid())
        return nullptr;
    const int hotX = image.getWidth() / 2, hotY = image.getHeight() / 2;
    const HICON icon = winui::detail::AddCreatedCursor(image.convertedToFormat(juce::Image::ARGB), hotX, hotY, true);
    loaded.emplace(id, icon);
    return icon;
}

BOOL DestroyIcon(HICON hIcon)
{
    return winui::detail::IsIcon(hIcon) ? TRUE : FALSE;
}

namespace winui {

juce::Image IconImage(HICON icon)
{
    return detail::IsIcon(icon) ? CursorImage(icon) : juce::Image();
}

} // namespace winui
