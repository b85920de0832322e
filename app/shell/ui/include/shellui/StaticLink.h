// Static texts that paint themselves over their parent's background: the
// hyperlink (underlined, blue until any link of the process was opened,
// purple after) and the plain transparent text.
#pragma once

#include "winui/afxwin.h"

#include <string>

class CQVTStaticLink : public CStatic {
public:
    // An empty target opens the window text.
    explicit CQVTStaticLink(LPCSTR target = "", BOOL autoDelete = FALSE);
    static COLORREF LinkColour();
    // Opens the target as a click does; FALSE when there was nothing to open
    // or it could not be opened (the user is told why).
    BOOL Open();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    std::string target_;
    CFont underlined_;
    BOOL autoDelete_;
};

class CQVTTransparentText : public CStatic {
public:
    explicit CQVTTransparentText(LPCSTR text = "", BOOL autoDelete = FALSE);
    const std::string& GetText() const { return text_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    std::string text_;
    CFont plain_;
    BOOL autoDelete_;
};
