// A writable copy of a dialog template: what code changes before a dialog
// is made from it (its font, above all).
#pragma once

#include "winui/CString.h"
#include "winui/Resources.h"

#include <deque>
#include <string>
#include <vector>

class WINUI_API CDialogTemplate {
public:
    CDialogTemplate() = default;
    explicit CDialogTemplate(const winui::res::Dialog* pTemplate);
    CDialogTemplate(const CDialogTemplate&) = delete;
    CDialogTemplate& operator=(const CDialogTemplate&) = delete;

    // Copies the template of that id; FALSE when there is none.
    BOOL Load(UINT nIDResource);
    BOOL SetTemplate(const winui::res::Dialog* pTemplate);
    // Sets the face and point size and marks the template as naming a font.
    BOOL SetFont(LPCSTR lpFaceName, WORD nFontSize);
    BOOL GetFont(CString& strFaceName, WORD& nFontSize) const;
    static BOOL GetFont(const winui::res::Dialog* pTemplate, CString& strFaceName, WORD& nFontSize);

    // Null until a template was copied. Texts it points at live in this object.
    winui::res::Dialog* Get() { return valid_ ? &dialog_ : nullptr; }
    const winui::res::Dialog* Get() const { return valid_ ? &dialog_ : nullptr; }
    // Keeps a text for the template's lifetime.
    const char* Keep(const char* text);

private:
    winui::res::Dialog dialog_{};
    std::vector<winui::res::DialogItem> items_;
    std::deque<std::string> texts_;
    bool valid_ = false;
};
