#include "shellui/MultiImageFormatStatic.h"

#include "VxWaveCore/ImageAndMovieManager.h"

#include <climits>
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

CQVTMultiImageFormatStatic::CQVTMultiImageFormatStatic() = default;
CQVTMultiImageFormatStatic::~CQVTMultiImageFormatStatic() = default;

BOOL CQVTMultiImageFormatStatic::SetImageData(const unsigned char* data, std::size_t size)
{
    manager_.reset();
    size_ = CSize(0, 0);
    painted_ = CRect(0, 0, 0, 0);
    if (data && size > 0 && size <= static_cast<std::size_t>(LONG_MAX)) {
        manager_ = std::make_unique<CQVTImageAndMovieManager>();
        bool opened = false;
        for (ImageFileKind kind : {IMAGEFILE_JPEG, IMAGEFILE_PNG, IMAGEFILE_GIF, IMAGEFILE_TIFF})
            if (manager_->OpenImageFromMemory(kind, reinterpret_cast<char*>(const_cast<unsigned char*>(data)),
                                              static_cast<long>(size))) {
                opened = true;
                break;
            }
        SIZE picture{0, 0};
        if (opened && manager_->GetImageSize(&picture))
            size_ = CSize(picture.cx, picture.cy);
        else
            manager_.reset();
    }
    if (m_hWnd)
        Invalidate(FALSE);
    return manager_ != nullptr;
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
    if (!manager_)
        return;
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(2, 2);
    painted_ = FitPictureRect(area, size_.cx, size_.cy);
    CClientDC dc(this);
    manager_->SetPaintRect(painted_.left, painted_.top, painted_.Width(), painted_.Height());
    manager_->Paint(dc.GetSafeHdc(), 0);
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
