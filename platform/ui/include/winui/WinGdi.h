// The GDI calls of the layer: objects, device contexts, drawing, text and blits.
// Device contexts draw into images: a window's surface or a memory bitmap.
#pragma once

#include "winui/Export.h"
#include "winui/WinGdiConst.h"
#include "winui/WinTypes.h"

WINUI_API HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
WINUI_API HPEN CreatePenIndirect(const LOGPEN* plpen);
WINUI_API HBRUSH CreateSolidBrush(COLORREF color);
WINUI_API HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
WINUI_API HFONT CreateFontIndirect(const LOGFONT* lplf);
WINUI_API HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                           DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                           DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
// Bitmaps: 1 bit per pixel (monochrome) or colour; monochrome bits are rows
// padded to 16 bits, the high bit first, 1 white.
WINUI_API HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
WINUI_API HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
WINUI_API HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
WINUI_API HGDIOBJ GetStockObject(int i);
WINUI_API BOOL DeleteObject(HGDIOBJ ho);
WINUI_API int GetObject(HANDLE h, int c, LPVOID pv);
WINUI_API LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
WINUI_API LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits);

WINUI_API HDC CreateCompatibleDC(HDC hdc);
WINUI_API BOOL DeleteDC(HDC hdc);
WINUI_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
WINUI_API int SaveDC(HDC hdc);
WINUI_API BOOL RestoreDC(HDC hdc, int nSavedDC);
WINUI_API int GetDeviceCaps(HDC hdc, int index);

WINUI_API COLORREF SetTextColor(HDC hdc, COLORREF color);
WINUI_API COLORREF GetTextColor(HDC hdc);
WINUI_API COLORREF SetBkColor(HDC hdc, COLORREF color);
WINUI_API COLORREF GetBkColor(HDC hdc);
WINUI_API int SetBkMode(HDC hdc, int mode);
WINUI_API int GetBkMode(HDC hdc);
WINUI_API int SetROP2(HDC hdc, int rop2);
WINUI_API int GetROP2(HDC hdc);
WINUI_API UINT SetTextAlign(HDC hdc, UINT align);
WINUI_API UINT GetTextAlign(HDC hdc);
WINUI_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINUI_API BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINUI_API BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppoint);

WINUI_API int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
WINUI_API int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
WINUI_API int GetClipBox(HDC hdc, LPRECT lprect);
// Only null (removes the clipping) is taken: the layer has no region objects.
WINUI_API int SelectClipRgn(HDC hdc, void* hrgn);

WINUI_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
WINUI_API BOOL LineTo(HDC hdc, int x, int y);
WINUI_API BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
WINUI_API BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
WINUI_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
WINUI_API BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
WINUI_API int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINUI_API int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINUI_API BOOL InvertRect(HDC hDC, const RECT* lprc);
WINUI_API BOOL DrawFocusRect(HDC hDC, const RECT* lprc);
WINUI_API BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);
WINUI_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
WINUI_API COLORREF GetPixel(HDC hdc, int x, int y);

WINUI_API BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WINUI_API BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
WINUI_API BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                          int wSrc, int hSrc, DWORD rop);
// Copies every source pixel except those of the transparent colour.
WINUI_API BOOL TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc,
                              int xoriginSrc, int yoriginSrc, int wSrc, int hSrc, UINT crTransparent);

WINUI_API BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
// Text of UTF-8 bytes; with DT_CALCRECT only measures into the rectangle.
WINUI_API int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
WINUI_API BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
WINUI_API BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
