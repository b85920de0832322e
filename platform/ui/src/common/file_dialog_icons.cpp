// The file dialog's two pictures, a folder (image 0) and a page (image 1),
// drawn at the size asked for, and the thumbnails of picture files.
#include "FileDialogWindow.h"
#include "../GdiObjects.h"

#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

void DrawShape(HDC dc, COLORREF fill, const POINT* points, int count)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(96, 96, 96));
    const HBRUSH brush = CreateSolidBrush(fill);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points, count);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawFolder(HDC dc, int size)
{
    const int u = size / 8;
    const POINT tab[] = {{u / 2, u}, {3 * u, u}, {4 * u, 2 * u}, {4 * u, 3 * u}, {u / 2, 3 * u}};
    const POINT body[] = {{u / 2, 2 * u}, {size - u / 2 - 1, 2 * u}, {size - u / 2 - 1, size - u}, {u / 2, size - u}};
    DrawShape(dc, RGB(230, 190, 90), tab, 5);
    DrawShape(dc, RGB(250, 210, 110), body, 4);
}

void DrawPage(HDC dc, int left, int size)
{
    const int u = size / 8;
    const int right = left + size - 2 * u;
    const POINT page[] = {{left + 2 * u, u / 2},
                          {right - 2 * u, u / 2},
                          {right, 2 * u + u / 2},
                          {right, size - u / 2 - 1},
                          {left + 2 * u, size - u / 2 - 1}};
    const POINT corner[] = {{right - 2 * u, u / 2}, {right - 2 * u, 2 * u + u / 2}, {right, 2 * u + u / 2}};
    DrawShape(dc, RGB(255, 255, 255), page, 5);
    DrawShape(dc, RGB(210, 210, 210), corner, 3);
}

} // namespace

HIMAGELIST MakeFileDialogImages(int size)
{
    const HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 2, 0);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP strip = CreateCompatibleBitmap(screen, 2 * size, size);
    const HGDIOBJ old = SelectObject(dc, strip);
    const RECT all{0, 0, 2 * size, size};
    const HBRUSH background = CreateSolidBrush(kTransparent);
    FillRect(dc, &all, background);
    DeleteObject(background);
    DrawFolder(dc, size);
    DrawPage(dc, size, size);
    SelectObject(dc, old);
    ImageList_AddMasked(images, strip, kTransparent);
    DeleteObject(strip);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return images;
}

int AddThumbnail(HIMAGELIST images, const std::string& path)
{
    int size = 0, height = 0;
    ImageList_GetIconSize(images, &size, &height);
    const juce::Image picture = juce::ImageFileFormat::loadFrom(juce::File(juce::String::fromUTF8(path.c_str())));
    if (!picture.isValid() || size <= 0)
        return -1;
    juce::Image cell(juce::Image::ARGB, size, height, true);
    {
        juce::Graphics g(cell);
        g.fillAll(juce::Colours::white);
        g.drawImageWithin(picture, 1, 1, size - 2, height - 2,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }
    const HBITMAP bitmap = MakeBitmapFromImage(cell);
    const int index = ImageList_AddMasked(images, bitmap, CLR_NONE);
    DeleteObject(bitmap);
    return index;
}

} // namespace winui::detail
