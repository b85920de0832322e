// The older kit's value text: a windowless control showing a parameter's
// display text over the editor's background; a click opens a popup edit for
// numbers or a popup list for list-valued parameters, and what is typed or
// picked is reported through the callback, clamped into the parameter's range.
#pragma once

#include <cstddef>
#include <memory>

#include "framework/gui/ControlBase.h"
#include "framework/gui/ParamTextSource.h"
#include "winui/Controls.h"
#include "winui/Gdi.h"

namespace framework::older {

class CStaticTextDC;

// Placed over the text control; Enter commits, Escape or losing the focus drops.
class CStaticEdit : public CEdit {
 public:
  using CEdit::Create;
  BOOL Create(DWORD style, const RECT* rect, CWnd* parent, CStaticTextDC* owner, UINT id);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CStaticTextDC* owner_ = nullptr;
};

// A top-level popup holding an orange list box (id 2000); a pick goes to the owner.
class CStaticListBox : public CWnd {
 public:
  static constexpr UINT kListId = 2000;

  CStaticListBox();
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT* rect, CWnd* parent, CStaticTextDC* owner);
  void SetListFont(CFont* font) { list_.SetFont(font, TRUE); }
  int AddString(const char* text) { return list_.AddString(text); }
  int SetCurSel(int index) { return list_.SetCurSel(index); }
  CListBox& List() { return list_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSelect();

  CStaticTextDC* owner_ = nullptr;
  CWnd* parent_ = nullptr;
  RECT rect_{};
  CBrush orange_;
  CListBox list_;
};

class CStaticTextDC : public CControlBase {
 public:
  static constexpr size_t kTextCapacity = 65;

  CStaticTextDC();
  ~CStaticTextDC() override;

  // texts: the effect's display texts and list texts.
  void Init(int controlId, const RECT* rect, CWnd* hostWindow, CBitmap* backgroundBitmap, COLORREF backColour,
            COLORREF foreColour, CFont* textFont, int kind, int leftAlignedFlag, ControlChangeCallback cb,
            void* userData, const ParamTextSource* texts);
  void SetPopupKind(int kind);
  void SetText(const char* shown);
  const char* Text() const { return text_; }
  SIZE CharacterSize() const { return charSize_; }

  void AttachParam(CParamValue* param) override;
  void Draw(CDC* dc) override;
  void OnLButtonDown(CDC* dc) override;
  // The first press of a double click has opened the popup already.
  void OnLButtonDblClk(CDC*) override {}
  BOOL UpdateFromParam(CDC* dc) override;
  void Deactivate() override;

  void CommitText(const char* typed);
  void SelectListItem(int index);

  CStaticEdit* PopupEdit() { return edit_.get(); }
  CStaticListBox* PopupList() { return list_.get(); }

 private:
  void CreatePopup();
  void ShowEdit();
  void ShowList();
  void ReadDisplayText();

  CBitmap* background_ = nullptr;
  COLORREF backColour_ = 0;
  COLORREF textColour_ = 0;
  CFont* font_ = nullptr;
  int leftAligned_ = 0;
  char text_[kTextCapacity] = {};
  std::unique_ptr<CStaticEdit> edit_;
  std::unique_ptr<CStaticListBox> list_;
  SIZE charSize_{};
  const ParamTextSource* texts_ = nullptr;
};

}  // namespace framework::older
