// The Save As dialog of the wave editor: the name's extension follows the
// type chosen in the list, while the dialog is open and on OK.
#pragma once

#include "winui/FileDialog.h"

#include <string>

// path with the extension of the type list's format: the extension of
// another writable kind is replaced, any other name gets the format's added.
std::string WithSaveExtension(const std::string& path, int formatIndex);

class CSaveAsDialog : public CFileDialog {
public:
    // formatIndex: the type shown first (from 0).
    CSaveAsDialog(const char* fileName, int formatIndex, const char* filter, CWnd* parent);

    // The type chosen (from 0).
    int ChosenFormat() const { return static_cast<int>(m_ofn.nFilterIndex) - 1; }

protected:
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

private:
    std::string defaultExtension_;
};
