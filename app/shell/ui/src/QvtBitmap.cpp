#include "shellui/QvtBitmap.h"

BOOL CQVTBitmap::LoadResource(UINT id)
{
    DeleteObject();
    return LoadBitmap(id);
}

int GetBitmapWidth(const CBitmap& bitmap)
{
    BITMAP info{};
    return bitmap.GetBitmap(&info) ? info.bmWidth : 0;
}

int GetBitmapHeight(const CBitmap& bitmap)
{
    BITMAP info{};
    return bitmap.GetBitmap(&info) ? info.bmHeight : 0;
}
