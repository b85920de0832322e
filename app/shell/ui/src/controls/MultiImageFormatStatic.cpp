#include "shellui/MultiImageFormatStatic.h"

#include <algorithm>
#include <cstdint>

namespace {

// a * b / c rounded to the nearest, as the system's MulDiv.
int MulDivRounded(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

} // namespace

CRect FitPictureRect(const CRect& area, int width, int height)
{
    const int w = area.Width();
    const int h = area.Height();
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0)
        return CRect(area.left, area.top, area.left, area.top);
    const float areaRatio = static_cast<float>(h) / static_cast<float>(w);
    const float pictureRatio = static_cast<float>(height) / static_cast<float>(width);
    CRect fit = area;
    if (areaRatio > pictureRatio) {
        const int fitted = MulDivRounded(w, height, width);
        fit.top = area.top + (h - fitted) / 2;
        fit.bottom = fit.top + fitted;
    } else if (areaRatio < pictureRatio) {
        const int fitted = MulDivRounded(h, width, height);
        fit.left = area.left + (w - fitted) / 2;
        fit.right = fit.left + fitted;
    }
    CRect clipped;
    clipped.IntersectRect(fit, area);
    return clipped;
}

CQVTMultiImageFormatStatic::~CQVTMultiImageFormatStatic()
{
    if (picture_)
        ::DeleteObject(picture_);
}

BOOL CQVTMultiImageFormatStatic::SetImageData(const unsigned char* data, std::size_t size)
{
    if (picture_)
        ::DeleteObject(picture_);
    picture_ = data && size > 0 ? winui::CreateBitmapFromPicture(data, size) : nullptr;
    size_ = CSize(0, 0);
    painted_ = CRect(0, 0, 0, 0);
    if (picture_) {
        BITMAP info{};
        ::GetObject(picture_, sizeof info, &info);
        size_ = CSize(info.bmWidth, info.bmHeight);
    }
    if (m_hWnd)
        Invalidate(FALSE);
    return picture_ != nullptr;
}

LRESULT CQVTMultiImageFormatStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        PaintPicture();
        return result;
    }
    case WM_SIZE:
        Invalidate(FALSE);
        break;
    case WM_SETTEXT: {
        // A new text must not paint over the picture.
        SendMessage(WM_SETREDRAW, FALSE);
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        SendMessage(WM_SETREDRAW, TRUE);
        return result;
    }
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CQVTMultiImageFormatStatic::PaintPicture()
{
    if (!picture_)
        return;
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(2, 2);
    painted_ = FitPictureRect(area, size_.cx, size_.cy);
    CClientDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ previousBitmap = ::SelectObject(memory.GetSafeHdc(), picture_);
    dc.StretchBlt(painted_.left, painted_.top, painted_.Width(), painted_.Height(), &memory, 0, 0, size_.cx, size_.cy,
                  SRCCOPY);
    ::SelectObject(memory.GetSafeHdc(), previousBitmap);
    const HDC hdc = dc.GetSafeHdc();
    const HGDIOBJ previousBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    const HGDIOBJ previousPen = ::SelectObject(hdc, ::GetStockObject(WHITE_PEN));
    CRect frame = painted_;
    frame.InflateRect(1, 1);
    dc.Rectangle(&frame);
    ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    frame.InflateRect(1, 1);
    dc.Rectangle(&frame);
    ::SelectObject(hdc, previousPen);
    ::SelectObject(hdc, previousBrush);
}
