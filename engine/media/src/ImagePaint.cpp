#include "VxWaveCore/ImageAndMovieManager.h"

#include "imagekit/PictureImage.h"

namespace {

// Where the mask is 1 the target stays, where it is 0 the picture is copied.
constexpr DWORD kMaskedCopy = 0xCCAA0029;

}  // namespace

void CQVTImageAndMovieManager::DeleteCache()
{
    if (m_hColorBitmap)
        DeleteObject(m_hColorBitmap);
    if (m_hMaskBitmap)
        DeleteObject(m_hMaskBitmap);
    m_hColorBitmap = m_hMaskBitmap = nullptr;
    m_nCachedWidth = m_nCachedHeight = 0;
}

void CQVTImageAndMovieManager::RebuildCache(HDC hdc, int width, int height, int drawWidth, int drawHeight,
                                             int centred)
{
    DeleteCache();
    HDC colourDc = CreateCompatibleDC(hdc);
    if (!colourDc)
        return;
    m_hColorBitmap = CreateCompatibleBitmap(hdc, drawWidth, drawHeight);
    HGDIOBJ oldColour = SelectObject(colourDc, m_hColorBitmap);
    const int oldMode = SetStretchBltMode(colourDc, HALFTONE);
    SetBrushOrgEx(hdc, 0, 0, nullptr);
    const int w = m_image->Width(), h = m_image->Height();
    if (centred) {
        PatBlt(colourDc, 0, 0, drawWidth, drawHeight, BLACKNESS);
        StretchDIBits(colourDc, 0, 0, w, h, 0, 0, w, h, m_image->GetBits(), m_image->GetDIB(), DIB_RGB_COLORS,
                      SRCCOPY);
    } else {
        StretchDIBits(colourDc, 0, 0, width, height, 0, 0, w, h, m_image->GetBits(), m_image->GetDIB(),
                      DIB_RGB_COLORS, SRCCOPY);
    }
    SetStretchBltMode(colourDc, oldMode);

    m_hMaskBitmap = CreateBitmap(drawWidth, drawHeight, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(hdc);
    HGDIOBJ oldMask = SelectObject(maskDc, m_hMaskBitmap);
    const RGBQUAD key = m_image->GetTransColor();
    const COLORREF oldBack = SetBkColor(colourDc, RGB(key.rgbRed, key.rgbGreen, key.rgbBlue));
    // Pixels of the background colour become 1, all others 0.
    BitBlt(maskDc, 0, 0, drawWidth, drawHeight, colourDc, 0, 0, SRCCOPY);
    SetBkColor(colourDc, oldBack);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    SelectObject(colourDc, oldColour);
    DeleteDC(colourDc);
    m_nCachedWidth = width;
    m_nCachedHeight = height;
    m_bCachedCentred = centred != 0;
}

int CQVTImageAndMovieManager::DrawMasked(HDC hdc, int x, int y, int drawWidth, int drawHeight, int centred)
{
    const int width = m_nWidth == -1 ? m_image->Width() : m_nWidth;
    const int height = m_nHeight == -1 ? m_image->Height() : m_nHeight;
    if (!m_hColorBitmap || width != m_nCachedWidth || height != m_nCachedHeight ||
        m_bCachedCentred != (centred != 0))
        RebuildCache(hdc, width, height, drawWidth, drawHeight, centred);
    HDC memory = m_hColorBitmap ? CreateCompatibleDC(hdc) : nullptr;
    if (!memory)
        return 0;
    HGDIOBJ old = SelectObject(memory, m_hColorBitmap);
    SetBkColor(memory, 0x0000FF);
    SetTextColor(memory, 0x00FF00);
    const BOOL drawn = MaskBlt(hdc, x, y, drawWidth, drawHeight, memory, 0, 0, m_hMaskBitmap, 0, 0, kMaskedCopy);
    SelectObject(memory, old);
    DeleteDC(memory);
    return drawn ? 1 : 0;
}

int CQVTImageAndMovieManager::Paint(HDC hdc, int centred)
{
    if (m_nState != 2) {
        PatBlt(hdc, m_nLeft, m_nTop, m_nWidth, m_nHeight, BLACKNESS);
        return 0;
    }
    int x = m_nLeft, y = m_nTop, w = m_nWidth, h = m_nHeight;
    if (centred) {
        w = m_image->Width();
        h = m_image->Height();
        if (m_nWidth > w)
            x += (m_nWidth - w) / 2;
        if (m_nHeight > h)
            y += (m_nHeight - h) / 2;
    }
    if (!IsTransparentAtDrawing())
        return m_image->Draw(hdc, x, y, w, h) ? 1 : 0;
    return DrawMasked(hdc, x, y, w, h, centred);
}

int CQVTImageAndMovieManager::Paint(HDC hdc, int left, int top, int width, int height, int centred)
{
    SetPaintRect(left, top, width, height);
    return Paint(hdc, centred);
}

int CQVTImageAndMovieManager::PaintOffScreen(HDC hdc, int centred)
{
    return Paint(hdc, centred);
}

int CQVTImageAndMovieManager::PaintOffScreen(HDC hdc, int left, int top, int width, int height, int centred)
{
    return Paint(hdc, left, top, width, height, centred);
}

int CQVTImageAndMovieManager::AlphaPaint(HDC hdc)
{
    if (m_nState != 2) {
        PatBlt(hdc, m_nLeft, m_nTop, m_nWidth, m_nHeight, BLACKNESS);
        return 0;
    }
    return m_image->Draw(hdc, m_nLeft, m_nTop, m_nWidth, m_nHeight) ? 1 : 0;
}

int CQVTImageAndMovieManager::AlphaPaint(HDC hdc, int left, int top, int width, int height)
{
    SetPaintRect(left, top, width, height);
    return AlphaPaint(hdc);
}

int CQVTImageAndMovieManager::AlphaPaintOffScreen(HDC hdc, int left, int top, int width, int height)
{
    return AlphaPaint(hdc, left, top, width, height);
}
