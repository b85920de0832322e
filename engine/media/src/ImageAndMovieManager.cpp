#include "VxWaveCore/ImageAndMovieManager.h"

#include "VxWaveCore/MovieAudioStream.h"
#include "imagekit/PictureImage.h"

#include <cstring>

namespace {

int FormatOf(ImageFileKind kind)
{
    switch (kind) {
    case IMAGEFILE_BMP:
        return imagekit::kFormatBmp;
    case IMAGEFILE_JPEG:
        return imagekit::kFormatJpeg;
    case IMAGEFILE_PNG:
        return imagekit::kFormatPng;
    case IMAGEFILE_GIF:
        return imagekit::kFormatGif;
    case IMAGEFILE_TIFF:
        return imagekit::kFormatTiff;
    default:
        return 0;
    }
}

}  // namespace

CQVTImageAndMovieManager::CQVTImageAndMovieManager() = default;

CQVTImageAndMovieManager::~CQVTImageAndMovieManager()
{
    Close();
}

void CQVTImageAndMovieManager::StorePath(const char* path)
{
    std::strncpy(m_szPath, path ? path : "", sizeof m_szPath - 1);
    m_szPath[sizeof m_szPath - 1] = '\0';
}

int CQVTImageAndMovieManager::Open(const char* path)
{
    if (m_nState != 0 || !path)
        return 0;
    const ImageFileKind kind = ::GetImageFileKind(path);
    if (!FormatOf(kind))
        return 0;
    if (!m_image)
        m_image = std::make_unique<imagekit::PictureImage>();
    if (!m_image->Load(path, FormatOf(kind))) {
        m_image.reset();
        return 0;
    }
    m_nState = 2;
    SetPaintRect(0, 0, m_image->Width(), m_image->Height());
    StorePath(path);
    return 1;
}

bool CQVTImageAndMovieManager::DecodeInto(ImageFileKind kind, const char* data, long size)
{
    if (!FormatOf(kind) || !data || size <= 0)
        return false;
    if (!m_image)
        m_image = std::make_unique<imagekit::PictureImage>();
    if (!m_image->Decode(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size),
                         FormatOf(kind))) {
        m_image.reset();
        return false;
    }
    m_nState = 2;
    return true;
}

int CQVTImageAndMovieManager::OpenImageFromMemory(ImageFileKind kind, char* data, long size)
{
    if (m_nState != 0)
        return 0;
    m_szPath[0] = '\0';
    return DecodeInto(kind, data, size) ? 1 : 0;
}

int CQVTImageAndMovieManager::OpenImageFromMemory(const char* name, char* data, long size)
{
    if (m_nState != 0)
        return 0;
    m_szPath[0] = '\0';
    if (!DecodeInto(::GetImageFileKind(name), data, size))
        return 0;
    StorePath(name);
    return 1;
}

int CQVTImageAndMovieManager::OpenAudio(const char* path, const WAVEFORMATEX* target, int blockSize, long startMs)
{
    if (m_nState != 0)
        return 0;
    if (!m_movie)
        m_movie = std::make_unique<CQVTDirectXMovieManager>();
    const int opened = m_movie->OpenAudio(path, target, blockSize, startMs);
    if (!opened)
        m_movie.reset();
    else
        m_nState = 1;
    StorePath(path);
    return opened;
}

int CQVTImageAndMovieManager::GetAudioBuffer(char* destination, int* length)
{
    if (m_nState != 1) {
        if (length)
            *length = 0;
        return 0;
    }
    return m_movie->GetAudioBuffer(destination, length);
}

int CQVTImageAndMovieManager::Close()
{
    if (m_nState == 0)
        return 0;
    m_movie.reset();
    m_image.reset();
    DeleteCache();
    m_nState = 0;
    return 1;
}

ImageFileKind CQVTImageAndMovieManager::GetImageFileKind() const
{
    return m_nState == 2 ? ::GetImageFileKind(m_szPath) : IMAGEFILE_NONE;
}

void CQVTImageAndMovieManager::SetPaintRect(int left, int top, int width, int height)
{
    m_nLeft = left;
    m_nTop = top;
    m_nWidth = width;
    m_nHeight = height;
}

void CQVTImageAndMovieManager::GetPaintRect(RECT* rect) const
{
    if (rect)
        *rect = RECT{m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight};
}

int CQVTImageAndMovieManager::GetImageSize(SIZE* size) const
{
    if (m_nState != 2 || !size)
        return 0;
    *size = SIZE{m_image->Width(), m_image->Height()};
    return 1;
}

int CQVTImageAndMovieManager::SetJpegQuality(int quality)
{
    if (m_nState != 2)
        return 0;
    m_image->SetJpegQuality(static_cast<std::uint8_t>(quality));
    return 1;
}

int CQVTImageAndMovieManager::GetJpegQuality(int* quality) const
{
    if (m_nState != 2 || !quality)
        return 0;
    *quality = m_image->GetJpegQuality();
    return 1;
}

int CQVTImageAndMovieManager::SetTransIndex(long index)
{
    if (m_nState != 2)
        return 0;
    m_image->SetTransIndex(index);
    return 1;
}

int CQVTImageAndMovieManager::GetTransIndex(long* index) const
{
    if (m_nState != 2 || !index)
        return 0;
    *index = m_image->GetTransIndex();
    return 1;
}

int CQVTImageAndMovieManager::SetTransColor(RGBQUAD colour)
{
    if (m_nState != 2)
        return 0;
    m_image->SetTransColor(colour);
    return 1;
}

int CQVTImageAndMovieManager::GetTransColor(RGBQUAD* colour) const
{
    if (m_nState != 2 || !colour)
        return 0;
    *colour = m_image->GetTransColor();
    return 1;
}

int CQVTImageAndMovieManager::IsTransparent() const
{
    return m_nState == 2 && m_image->IsTransparent() ? 1 : 0;
}

int CQVTImageAndMovieManager::IsTransparentAtDrawing() const
{
    if (m_nState != 2)
        return 0;
    return m_image->GetTransIndex() != -1 || m_image->HasAlpha() || m_image->HasAlphaPalette() ? 1 : 0;
}

int CQVTImageAndMovieManager::GetNearestPaletteIndex(RGBQUAD colour, unsigned char* index) const
{
    if (m_nState != 2 || !index)
        return 0;
    *index = m_image->GetNearestIndex(colour);
    return 1;
}

unsigned char* CQVTImageAndMovieManager::GetBitsPtr()
{
    return m_nState == 2 ? m_image->GetBits() : nullptr;
}

const BITMAPINFO* CQVTImageAndMovieManager::GetDIB() const
{
    return m_nState == 2 ? m_image->GetDIB() : nullptr;
}
