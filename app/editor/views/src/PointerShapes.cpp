#include "editorviews/PointerShapes.h"

HCURSOR LoadEditorPointer(EditorPointer pointer)
{
    switch (pointer) {
    case kPointerGrab:
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    case kPointerLeftLane:
    case kPointerRightLane:
        return ::LoadCursor(nullptr, IDC_IBEAM);
    case kPointerVerticalZoom:
        return ::LoadCursor(nullptr, IDC_SIZENS);
    case kPointerZoomIn:
    case kPointerZoomOut:
    case kPointerEnvelopeInput:
        return ::LoadCursor(nullptr, IDC_CROSS);
    }
    return ::LoadCursor(nullptr, IDC_ARROW);
}
