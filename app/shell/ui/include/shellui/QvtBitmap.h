// The bitmap object of the program's skinned windows: a bitmap resource of
// the program, with its size in pixels.
#pragma once

#include "winui/afxwin.h"

class CQVTBitmap : public CBitmap {
public:
    // Attaches the bitmap of that id; FALSE when there is none. The layer
    // draws in true colour, so no palette comes with it.
    BOOL LoadResource(UINT id);
};

int GetBitmapWidth(const CBitmap& bitmap);
int GetBitmapHeight(const CBitmap& bitmap);
