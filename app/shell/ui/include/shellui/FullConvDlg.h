// The small borderless "Progressing.." note shown while a long step runs
// (the plug-in rescan of the folder settings, for one).
#pragma once

#include "winui/afxwin.h"

#include <string>

class CFULLConvDlg : public CDialog {
public:
    explicit CFULLConvDlg(CWnd* pParent = nullptr);

    // The modeless note from its template (310), centred on the screen.
    BOOL CreateCentred();
    // Takes the text over and shows it in the note.
    void SetMessageText(std::string text);
    const std::string& GetMessageText() const { return text_; }

private:
    std::string text_;
};
