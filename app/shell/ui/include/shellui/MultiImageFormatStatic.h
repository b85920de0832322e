// A static control that shows a picture held in memory (a chapter marker's
// picture, cover art): scaled to its client area with the aspect ratio kept,
// centred, framed by a white and a black line. The engine's picture manager
// decodes and draws it.
#pragma once

#include "winui/afxwin.h"

#include <cstddef>
#include <memory>

class CQVTImageAndMovieManager;

// Where a picture of width x height goes in the area: the whole area when the
// ratios agree, else fitted to the width or the height and centred.
CRect FitPictureRect(const CRect& area, int width, int height);

class CQVTMultiImageFormatStatic : public CStatic {
public:
    CQVTMultiImageFormatStatic();
    ~CQVTMultiImageFormatStatic() override;
    CQVTMultiImageFormatStatic(const CQVTMultiImageFormatStatic&) = delete;
    CQVTMultiImageFormatStatic& operator=(const CQVTMultiImageFormatStatic&) = delete;

    // A JPEG, PNG or GIF picture; TRUE when one is held. Null or 0 clears it.
    BOOL SetImageData(const unsigned char* data, std::size_t size);
    void ClearImage() { SetImageData(nullptr, 0); }
    BOOL HasImage() const { return manager_ != nullptr; }
    CSize GetImageSize() const { return size_; }
    // Where the last paint drew the picture (empty before one).
    CRect GetPaintRect() const { return painted_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintPicture();

    std::unique_ptr<CQVTImageAndMovieManager> manager_;
    CSize size_{0, 0};
    CRect painted_{0, 0, 0, 0};
};
