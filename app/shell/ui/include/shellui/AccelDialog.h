// The Shortcut Settings dialog: give any command of the shortcut tables a
// key, take keys away, reset them to the default file, import an earlier
// edition's file, export them. Every key belongs to at most one command.
// Nothing is written before OK or Apply.
#pragma once

#include "shellui/AccelListBox.h"
#include "shellui/HotKeyEdit.h"
#include "shellui/ShortcutTables.h"
#include "winui/afxwin.h"

#include <memory>
#include <string>

class CAccelDialog : public CDialog {
    DECLARE_DYNAMIC(CAccelDialog)
public:
    explicit CAccelDialog(CWnd* pParent = nullptr);
    ~CAccelDialog() override;

    // Set by OK and Apply: the user file was written.
    BOOL IsSaved() const { return saved_; }
    const ShortcutValueSet& GetValues() const { return values_; }
    // The node shown (-1 for none) and its selected row (-1 for none).
    int GetSelectedNode() const { return selectedNode_; }
    int GetSelectedRow() const { return selectedRow_; }
    // The open key-capture edit, or null.
    CQVTHotKeyEdit* GetKeyEdit() const { return edit_.get(); }
    CAccelListBox& GetCommandList() { return list_; }

    // The info text for a key being typed: the command that holds it.
    void DescribeKeyUse(ShortcutKeyValue value);
    // The open edit's key to its row, taken from every other command.
    void AssignKey();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnTreeSelChange();
    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnAssign();
    afx_msg void OnUnassign();
    afx_msg void OnInit();
    afx_msg void OnImport();
    afx_msg void OnExport();
    afx_msg void OnApply();
    afx_msg void OnColumnsChanged();
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void FillList();
    void RefreshKeys();
    void ShowInfo(const std::string& text);
    // Asks whether a changed key in the open edit is to be assigned, then
    // closes the edit either way.
    void ResolvePendingChange();
    void OpenKeyEdit(POINT point);
    void DestroyKeyEdit();
    // Every key cleared, then the set read from the file (null: the default
    // file), and shown.
    void ReplaceValues(const char* path);
    void Save();

    CListBox tree_;
    CAccelListBox list_;
    std::unique_ptr<CQVTHotKeyEdit> edit_;
    ShortcutValueSet values_;
    int selectedNode_ = -1;
    int selectedRow_ = -1;
    std::string info_;
    BOOL saved_ = FALSE;
    CBrush grey_;
    CBrush white_;
};

// The main frame's Shortcut Settings command: runs the dialog and, when it
// saved at least once (also an Apply before Cancel), has the main frame and
// its document windows rebuild their accelerators and menu texts. TRUE when
// it saved.
BOOL RunShortcutSettingsDialog(CWnd* pParent);
