// The holder of one picture (drawn into a device context, stretched,
// centred or masked) or one movie's audio.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "winui/WinGdi.h"
#include "winui/WinGdiDib.h"

#include <memory>

class CQVTDirectXMovieManager;
namespace imagekit {
class PictureImage;
}

enum ImageFileKind : int {
    IMAGEFILE_NONE = 0,
    IMAGEFILE_BMP = 128,
    IMAGEFILE_JPEG = 129,
    IMAGEFILE_PNG = 130,
    IMAGEFILE_GIF = 131,
    IMAGEFILE_TIFF = 132,
};

// From the last letters of the name, without regard to case.
VXWAVECORE_API ImageFileKind GetImageFileKind(const char* name);

class VXWAVECORE_API CQVTImageAndMovieManager {
public:
    CQVTImageAndMovieManager();
    ~CQVTImageAndMovieManager();
    // The picture, the movie manager and the cached bitmaps belong to one holder.
    CQVTImageAndMovieManager(const CQVTImageAndMovieManager&) = delete;
    CQVTImageAndMovieManager& operator=(const CQVTImageAndMovieManager&) = delete;

    int Open(const char* path);
    int OpenImageFromMemory(ImageFileKind kind, char* data, long size);
    int OpenImageFromMemory(const char* name, char* data, long size);
    int OpenAudio(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs);
    int GetAudioBuffer(char* destination, int* length);
    int Close();
    int IsOpened() const { return m_nState != 0; }
    const char* GetRawPathPtr() const { return m_szPath; }
    ImageFileKind GetImageFileKind() const;

    void SetPaintRect(int left, int top, int width, int height);
    void GetPaintRect(RECT* rect) const;
    int GetImageSize(SIZE* size) const;
    int Paint(HDC hdc, int centred);
    int Paint(HDC hdc, int left, int top, int width, int height, int centred);
    int PaintOffScreen(HDC hdc, int centred);
    int PaintOffScreen(HDC hdc, int left, int top, int width, int height, int centred);
    int AlphaPaint(HDC hdc);
    int AlphaPaint(HDC hdc, int left, int top, int width, int height);
    int AlphaPaintOffScreen(HDC hdc, int left, int top, int width, int height);

    int SetJpegQuality(int quality);
    int GetJpegQuality(int* quality) const;
    int SetTransIndex(long index);
    int GetTransIndex(long* index) const;
    int SetTransColor(RGBQUAD colour);
    int GetTransColor(RGBQUAD* colour) const;
    int IsTransparent() const;
    int IsTransparentAtDrawing() const;
    int GetNearestPaletteIndex(RGBQUAD colour, unsigned char* index) const;
    unsigned char* GetBitsPtr();
    const BITMAPINFO* GetDIB() const;

private:
    bool DecodeInto(ImageFileKind kind, const char* data, long size);
    void StorePath(const char* path);
    void DeleteCache();
    void RebuildCache(HDC hdc, int width, int height, int drawWidth, int drawHeight, int centred);
    int DrawMasked(HDC hdc, int x, int y, int width, int height, int centred);

    // 0 nothing open, 1 movie audio, 2 picture.
    int m_nState = 0;
    std::unique_ptr<CQVTDirectXMovieManager> m_movie;
    std::unique_ptr<imagekit::PictureImage> m_image;
    int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
    char m_szPath[260] = {};
    // The requested size and centring the cached bitmaps were built for.
    int m_nCachedWidth = 0, m_nCachedHeight = 0;
    bool m_bCachedCentred = false;
    HBITMAP m_hColorBitmap = nullptr;
    HBITMAP m_hMaskBitmap = nullptr;
};
