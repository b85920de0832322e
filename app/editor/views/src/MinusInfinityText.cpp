#include "editorviews/MinusInfinityText.h"

#include "resource_editor_views.h"
#include "winui/CString.h"

std::string MinusInfinityText()
{
    CString text;
    return text.LoadString(IDS_MINUS_INFINITY) ? std::string(text) : std::string("-INF");
}
