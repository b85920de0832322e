// What fills a plug-in editor frame below its header bar: the child a
// plug-in opens its own editor in, or the generic parameter editor for a
// plug-in without one.
#pragma once

#include "shellui/BitmapKnob.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <string>

class PluginInstance;

// The window the plug-in's editor is opened in (its X11 window is the
// parent given to effEditOpen). The frame owns the object.
class CVstEitorChild : public CWnd {
public:
    ~CVstEitorChild() override;
    BOOL CreateChild(CWnd* parent);
    // The native window handed to the plug-in; 0 without a display.
    unsigned long NativeParent() const { return native_; }
    // Reparents a window of another process (a bridged editor) into the
    // child instead of a plug-in of ours opening in it.
    BOOL EmbedForeignWindow(unsigned long windowId);
    void BringEditorToTop();

    PluginInstance* instance = nullptr;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    unsigned long native_ = 0;
};

// One knob, a list of the parameters, the chosen parameter's name and its
// value text with its label.
class CVstDefEitorChild : public CWnd {
public:
    static constexpr UINT kKnobId = 100;
    static constexpr UINT kListId = 101;
    static constexpr std::size_t kNameField = 63;
    static constexpr std::size_t kLabelField = 67;
    static constexpr std::size_t kValueField = 283;

    explicit CVstDefEitorChild(PluginInstance* instance);
    ~CVstDefEitorChild() override;
    BOOL CreateChild(CWnd* parent);
    void SelectParameter(int index);
    void RefreshParameter();
    int GetBackgroundWidth() const;
    int GetBackgroundHeight() const;

    // What the panel shows, for the frames and their tests.
    const std::string& ParameterName() const { return name_; }
    const std::string& ValueText() const { return value_; }
    int CurrentParameter() const { return current_; }
    CComboBox& ParameterList() { return list_; }
    CQVTBitmapTumamiKB& Knob() { return knob_; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnParameterChosen();
    afx_msg void OnListCancelled();
    afx_msg LRESULT OnKnobMoved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseListSelection();
    // The plug-in's text for opcode (name, display or label) of a parameter,
    // from a cleared buffer, cut to `field` characters.
    std::string AskText(int opcode, int index, std::size_t field);

    PluginInstance* instance_;
    CQVTBitmap background_, knobFace_, dot_, dotMask_;
    CQVTBitmapTumamiKB knob_;
    CComboBox list_;
    std::string name_;
    std::string label_;
    std::string value_;
    int current_ = 0;
};

