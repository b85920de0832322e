// Writable copies of dialog templates.
#include "winui/DialogTemplate.h"

#include "winui/WinStyles.h"

CDialogTemplate::CDialogTemplate(const winui::res::Dialog* pTemplate)
{
    SetTemplate(pTemplate);
}

const char* CDialogTemplate::Keep(const char* text)
{
    if (!text)
        return nullptr;
    texts_.emplace_back(text);
    return texts_.back().c_str();
}

BOOL CDialogTemplate::Load(UINT nIDResource)
{
    const winui::res::Entry* e = winui::res::FindResource(5, nIDResource);
    return SetTemplate(e ? static_cast<const winui::res::Dialog*>(e->data) : nullptr);
}

BOOL CDialogTemplate::SetTemplate(const winui::res::Dialog* pTemplate)
{
    if (!pTemplate)
        return FALSE;
    std::deque<std::string> previous;
    previous.swap(texts_); // the source may be a template of this object
    dialog_ = *pTemplate;
    dialog_.caption = Keep(pTemplate->caption);
    dialog_.className = Keep(pTemplate->className);
    dialog_.face = Keep(pTemplate->face);
    std::vector<winui::res::DialogItem> items(pTemplate->items, pTemplate->items + pTemplate->itemCount);
    for (winui::res::DialogItem& item : items) {
        item.className = Keep(item.className);
        item.text = Keep(item.text);
    }
    items_ = std::move(items);
    dialog_.items = items_.data();
    dialog_.itemCount = static_cast<UINT>(items_.size());
    valid_ = true;
    return TRUE;
}

BOOL CDialogTemplate::SetFont(LPCSTR lpFaceName, WORD nFontSize)
{
    if (!valid_ || !lpFaceName)
        return FALSE;
    dialog_.face = Keep(lpFaceName);
    dialog_.pointSize = nFontSize;
    dialog_.style |= DS_SETFONT;
    return TRUE;
}

BOOL CDialogTemplate::GetFont(CString& strFaceName, WORD& nFontSize) const
{
    return GetFont(Get(), strFaceName, nFontSize);
}

BOOL CDialogTemplate::GetFont(const winui::res::Dialog* pTemplate, CString& strFaceName, WORD& nFontSize)
{
    if (!pTemplate || pTemplate->pointSize == 0 || !pTemplate->face)
        return FALSE;
    strFaceName = pTemplate->face;
    nFontSize = pTemplate->pointSize;
    return TRUE;
}
