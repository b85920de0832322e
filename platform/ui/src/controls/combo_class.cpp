// Combo boxes on JUCE's ComboBox: the item list with item data, the current
// selection, and CBN_ notifications for what the user chooses.
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "ListItems.h"
#include "../Fonts.h"
#include "../Messages.h"
#include "../TextLayout.h"

#include "winui/Controls.h"

#include <cstring>

namespace winui::detail {
namespace {

using ComboWidget = KeyRouted<juce::ComboBox>;

LRESULT CopyText(const std::string& text, LPARAM buffer)
{
    if (buffer == 0)
        return CB_ERR;
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

class ComboClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CComboBox>(); }
    bool PaintsSurface() const override { return false; }
    bool WidgetTakesKeys() const override { return true; }

    void Attach(WindowRecord& w) override
    {
        items_ = ListItems((w.style & CBS_SORT) != 0);
        hwnd_ = w.hwnd;
        box_ = std::make_unique<ComboWidget>(w.hwnd);
        box_->setEditableText((w.style & 0x3) != CBS_DROPDOWNLIST);
        box_->onChange = [hwnd = w.hwnd] {
            if (auto* self = ClassOf<ComboClass>(hwnd))
                self->UserChanged();
        };
        w.client->addAndMakeVisible(box_.get());
    }

    // The closed box is one line high; the window's height includes its list.
    void Layout(WindowRecord& w) override
    {
        const int line = LineHeight(ControlFont(w.hwnd)) + 8;
        const auto area = w.client->getLocalBounds();
        box_->setBounds(area.withHeight(std::min(area.getHeight(), line)));
    }
    // The list part of the window is empty while closed: clicks there reach
    // the controls it overlaps, as the template's list height is only the
    // dropped list's.
    bool TakesMouseAt(int, int y) const override { return !box_ || y < box_->getBottom(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
        const std::string text = lParam && IsTextMessage(message) ? reinterpret_cast<const char*>(lParam) : "";
        switch (message) {
        case CB_ADDSTRING:
            return Added(Inserted(items_.Add(text)));
        case CB_INSERTSTRING:
            return Rebuilt(Inserted(items_.Insert(index, text)));
        case CB_DELETESTRING: {
            if (!items_.Remove(index))
                return CB_ERR;
            if (selected_ == index)
                selected_ = -1;
            else if (selected_ > index)
                --selected_;
            return Rebuilt(items_.Count());
        }
        case CB_RESETCONTENT:
            items_.Clear();
            selected_ = -1;
            Rebuilt(0);
            return 0;
        case CB_GETCOUNT:
            return items_.Count();
        case CB_GETCURSEL:
            return selected_;
        case CB_SETCURSEL:
            selected_ = items_.Valid(index) ? index : -1;
            ShowSelection();
            return items_.Valid(index) ? index : CB_ERR;
        case CB_GETLBTEXT:
            return items_.Valid(index) ? CopyText(items_.Text(index), lParam) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return items_.Valid(index) ? static_cast<LRESULT>(items_.Text(index).size()) : CB_ERR;
        case CB_SETITEMDATA:
            if (!items_.Valid(index))
                return CB_ERR;
            items_.SetData(index, static_cast<DWORD_PTR>(lParam));
            return 0;
        case CB_GETITEMDATA:
            return items_.Valid(index) ? static_cast<LRESULT>(items_.Data(index)) : CB_ERR;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return items_.Find(index, text, message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const int found = items_.Find(index, text, false);
            if (found >= 0) {
                selected_ = found;
                ShowSelection();
            }
            return found;
        }
        case CB_SHOWDROPDOWN:
            if (wParam && box_->isShowing())
                box_->showPopup();
            else if (!wParam)
                box_->hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return box_->isPopupActive() ? TRUE : FALSE;
        case CB_LIMITTEXT:
            return TRUE;
        case WM_SETTEXT:
            DefaultProc(w, message, wParam, lParam);
            box_->setText(juce::String::fromUTF8(w.text.c_str()), juce::dontSendNotification);
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            w.text = box_->getText().toStdString();
            return DefaultProc(w, message, wParam, lParam);
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            Layout(w);
            box_->repaint();
            return r;
        }
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            if (box_->isShowing())
                box_->grabKeyboardFocus();
            NotifyParent(w, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(w, CBN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
        case WM_CHAR:
            w.keyToWidget = true;
            return 0;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    static bool IsTextMessage(UINT message)
    {
        return message == CB_ADDSTRING || message == CB_INSERTSTRING || message == CB_FINDSTRING ||
               message == CB_FINDSTRINGEXACT || message == CB_SELECTSTRING;
    }

    // The selected item stays selected when an item goes in before it.
    int Inserted(int at)
    {
        if (selected_ >= at)
            ++selected_;
        return at;
    }

    // An item that went to the end is appended to JUCE's items alone: a list
    // filled item by item would otherwise be refilled once for each.
    LRESULT Added(int at)
    {
        if (at < 0 || at != items_.Count() - 1)
            return Rebuilt(at);
        box_->addItem(juce::String::fromUTF8(items_.Text(at).c_str()), at + 1);
        return at;
    }

    // Refills JUCE's items (ids are index + 1) and returns the given result.
    LRESULT Rebuilt(LRESULT result)
    {
        box_->clear(juce::dontSendNotification);
        for (int i = 0; i < items_.Count(); ++i)
            box_->addItem(juce::String::fromUTF8(items_.Text(i).c_str()), i + 1);
        ShowSelection();
        return result;
    }

    void ShowSelection()
    {
        if (selected_ >= 0)
            box_->setSelectedId(selected_ + 1, juce::dontSendNotification);
        else if (!box_->isTextEditable())
            box_->setSelectedId(0, juce::dontSendNotification);
    }

    void UserChanged()
    {
        RecordPtr w = FindWindowRecord(hwnd_);
        if (!w)
            return;
        const int chosen = box_->getSelectedId() - 1;
        if (chosen >= 0 && chosen != selected_) {
            selected_ = chosen;
            NotifyParent(*w, CBN_SELCHANGE);
            if (IsWindow(hwnd_))
                NotifyParent(*w, CBN_SELENDOK);
        } else if (chosen < 0 && box_->isTextEditable()) {
            NotifyParent(*w, CBN_EDITCHANGE);
        }
    }

    HWND hwnd_ = nullptr;
    ListItems items_{false};
    int selected_ = -1;
    std::unique_ptr<ComboWidget> box_;
};

} // namespace

std::unique_ptr<WindowClass> MakeComboClass()
{
    return std::make_unique<ComboClass>();
}

} // namespace winui::detail
