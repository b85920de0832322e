// List boxes on JUCE's ListBox: the item list with item data, a single
// selection, and LBN_ notifications for what the user does (with LBS_NOTIFY).
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "ListItems.h"
#include "../Fonts.h"
#include "../GdiObjects.h"
#include "../Messages.h"
#include "../TextLayout.h"

#include "winui/Controls.h"

#include <cstring>

namespace winui::detail {
namespace {

class ListWidget : public KeyRouted<juce::ListBox> {
public:
    explicit ListWidget(HWND hwnd) : KeyRouted<juce::ListBox>(hwnd) {}
};

class ListBoxClass : public WindowClass, private juce::ListBoxModel {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CListBox>(); }
    bool PaintsSurface() const override { return false; }
    bool WidgetTakesKeys() const override { return true; }

    void Attach(WindowRecord& w) override
    {
        hwnd_ = w.hwnd;
        notify_ = (w.style & LBS_NOTIFY) != 0;
        items_ = ListItems((w.style & LBS_SORT) != 0);
        list_ = std::make_unique<ListWidget>(w.hwnd);
        list_->setModel(this);
        list_->setOutlineThickness(0);
        list_->setRowHeight(LineHeight(ControlFont(w.hwnd)) + 1);
        w.client->addAndMakeVisible(list_.get());
    }

    void Layout(WindowRecord& w) override { FillClient(w, *list_); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
        const bool textMessage = message == LB_ADDSTRING || message == LB_INSERTSTRING || message == LB_FINDSTRING ||
                                 message == LB_FINDSTRINGEXACT || message == LB_SELECTSTRING;
        const std::string text = lParam && textMessage ? reinterpret_cast<const char*>(lParam) : "";
        switch (message) {
        case LB_ADDSTRING:
            return Changed(Inserted(items_.Add(text)));
        case LB_INSERTSTRING:
            return Changed(Inserted(items_.Insert(index, text)));
        case LB_DELETESTRING:
            if (!items_.Remove(index))
                return LB_ERR;
            if (selected_ == index)
                selected_ = -1;
            else if (selected_ > index)
                --selected_;
            return Changed(items_.Count());
        case LB_RESETCONTENT:
            items_.Clear();
            selected_ = -1;
            Changed(0);
            return 0;
        case LB_GETCOUNT:
            return items_.Count();
        case LB_GETCURSEL:
            return selected_;
        case LB_SETCURSEL:
            selected_ = items_.Valid(index) ? index : -1;
            ShowSelection();
            return items_.Valid(index) ? index : LB_ERR;
        case LB_GETTEXT:
            if (!items_.Valid(index) || lParam == 0)
                return LB_ERR;
            std::memcpy(reinterpret_cast<char*>(lParam), items_.Text(index).c_str(), items_.Text(index).size() + 1);
            return static_cast<LRESULT>(items_.Text(index).size());
        case LB_GETTEXTLEN:
            return items_.Valid(index) ? static_cast<LRESULT>(items_.Text(index).size()) : LB_ERR;
        case LB_SETITEMDATA:
            if (!items_.Valid(index))
                return LB_ERR;
            items_.SetData(index, static_cast<DWORD_PTR>(lParam));
            return 0;
        case LB_GETITEMDATA:
            return items_.Valid(index) ? static_cast<LRESULT>(items_.Data(index)) : LB_ERR;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return items_.Find(index, text, message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            const int found = items_.Find(index, text, false);
            if (found >= 0) {
                selected_ = found;
                ShowSelection();
            }
            return found;
        }
        case LB_GETTOPINDEX:
            return std::max(0, list_->getRowContainingPosition(0, 0));
        case LB_SETTOPINDEX:
            if (!items_.Valid(index))
                return LB_ERR;
            list_->scrollToEnsureRowIsOnscreen(index);
            return 0;
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            list_->setRowHeight(LineHeight(ControlFont(w.hwnd)) + 1);
            return r;
        }
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            if (list_->isShowing())
                list_->grabKeyboardFocus();
            if (notify_)
                NotifyParent(w, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (notify_)
                NotifyParent(w, LBN_KILLFOCUS);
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
    int Inserted(int at)
    {
        if (selected_ >= at)
            ++selected_;
        return at;
    }

    LRESULT Changed(LRESULT result)
    {
        {
            // JUCE trims its own selection to the new rows; the selection here already is.
            const juce::ScopedValueSetter<bool> quiet(programmatic_, true);
            list_->updateContent();
        }
        ShowSelection();
        list_->repaint();
        return result;
    }

    void ShowSelection()
    {
        const juce::ScopedValueSetter<bool> quiet(programmatic_, true);
        if (selected_ >= 0)
            list_->selectRow(selected_, true, true);
        else
            list_->deselectAllRows();
    }

    int getNumRows() override { return items_.Count(); }

    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override
    {
        if (!items_.Valid(row))
            return;
        const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
        const ControlColours c = AskParentColours(hwnd_, WM_CTLCOLORLISTBOX);
        g.fillAll(rowIsSelected && enabled ? ToColour(GetSysColor(COLOR_HIGHLIGHT)) : c.background);
        const juce::String text = juce::String::fromUTF8(items_.Text(row).c_str());
        g.setFont(FontForText(ControlFont(hwnd_), text));
        g.setColour(!enabled ? ToColour(GetSysColor(COLOR_GRAYTEXT))
                    : rowIsSelected ? ToColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
                                    : c.text);
        g.drawText(text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    }

    void selectedRowsChanged(int lastRowSelected) override
    {
        if (programmatic_)
            return;
        selected_ = lastRowSelected;
        if (notify_)
            if (RecordPtr w = FindWindowRecord(hwnd_))
                NotifyParent(*w, LBN_SELCHANGE);
    }

    void listBoxItemDoubleClicked(int, const juce::MouseEvent&) override
    {
        if (notify_)
            if (RecordPtr w = FindWindowRecord(hwnd_))
                NotifyParent(*w, LBN_DBLCLK);
    }

    HWND hwnd_ = nullptr;
    bool notify_ = false;
    bool programmatic_ = false;
    ListItems items_{false};
    int selected_ = -1;
    std::unique_ptr<ListWidget> list_;
};

} // namespace

std::unique_ptr<WindowClass> MakeListBoxClass()
{
    return std::make_unique<ListBoxClass>();
}

} // namespace winui::detail
