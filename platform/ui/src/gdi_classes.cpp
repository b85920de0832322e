// The GDI object classes around their handles.
#include "GdiObjects.h"

#include "winui/Dc.h"
#include "winui/Gdi.h"
#include "winui/WinUser.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

using namespace winui::detail;

namespace {

// The object that owns the handle, else a permanent wrapper of the class.
template <typename T>
T* WrapperFor(HGDIOBJ handle)
{
    GdiPtr object = FindGdiObject(handle);
    if (!object)
        return nullptr;
    if (object->attached)
        return static_cast<T*>(object->attached);
    if (!object->wrapper) {
        object->wrapper = std::make_unique<T>();
        object->wrapper->m_hObject = handle;
    }
    return static_cast<T*>(object->wrapper.get());
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    GdiPtr object = FindGdiObject(hObject);
    if (!object)
        return nullptr;
    switch (object->kind) {
    case GdiKind::Pen:
        return WrapperFor<CPen>(hObject);
    case GdiKind::Brush:
        return WrapperFor<CBrush>(hObject);
    case GdiKind::Font:
        return WrapperFor<CFont>(hObject);
    case GdiKind::Bitmap:
        return WrapperFor<CBitmap>(hObject);
    }
    return nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    GdiPtr object = FindGdiObject(hObject);
    if (!object || m_hObject || object->attached)
        return FALSE;
    object->attached = this;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ handle = std::exchange(m_hObject, nullptr);
    if (GdiPtr object = FindGdiObject(handle); object && object->attached == this)
        object->attached = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    GdiPtr object = FindGdiObject(m_hObject);
    if (object && object->stock) {
        Detach(); // stock objects are never deleted
        return TRUE;
    }
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    const HGDIOBJ stock = GetStockObject(nIndex);
    if (!stock || m_hObject)
        return FALSE;
    m_hObject = stock;
    return TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return FindGdi<PenObject>(hPen, GdiKind::Pen) ? WrapperFor<CPen>(hPen) : nullptr;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return FindGdi<BrushObject>(hBrush, GdiKind::Brush) ? WrapperFor<CBrush>(hBrush) : nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::CreateSolidBrush(GetSysColor(nIndex)));
}

CFont* CFont::FromHandle(HFONT hFont)
{
    return FindGdi<FontObject>(hFont, GdiKind::Font) ? WrapperFor<CFont>(hFont) : nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point to a character height in pixels, rounded.
    lf.lfHeight = -((nPointSize * dpi + 360) / 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return FindGdi<BitmapObject>(hBitmap, GdiKind::Bitmap) ? WrapperFor<CBitmap>(hBitmap) : nullptr;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    return Attach(::LoadBitmap(nullptr, lpszResourceName));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm{};
    return GetBitmap(&bm) ? CSize(bm.bmWidth, bm.bmHeight) : CSize();
}
