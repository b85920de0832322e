// Edit controls on JUCE's TextEditor. Text set by the program (WM_SETTEXT,
// EM_REPLACESEL) raises EN_UPDATE and EN_CHANGE before the call returns;
// JUCE reports the user's typing later, and that too becomes EN_CHANGE.
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "../Fonts.h"
#include "../Messages.h"

#include "winui/Controls.h"

#include <cstring>

namespace winui::detail {
namespace {

class EditWidget : public KeyRouted<juce::TextEditor> {
public:
    explicit EditWidget(HWND hwnd) : KeyRouted<juce::TextEditor>(hwnd) {}

    void paint(juce::Graphics& g) override
    {
        const bool readOnly = isReadOnly() || !isEnabled();
        const ControlColours c = AskParentColours(hwnd_, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
        if (findColour(juce::TextEditor::backgroundColourId) != c.background)
            setColour(juce::TextEditor::backgroundColourId, c.background);
        if (findColour(juce::TextEditor::textColourId) != c.text) {
            setColour(juce::TextEditor::textColourId, c.text);
            applyColourToAllText(c.text, true);
        }
        juce::TextEditor::paint(g);
    }
};

class EditClass : public WindowClass, private juce::TextEditor::Listener {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CEdit>(); }
    bool PaintsSurface() const override { return false; }
    bool WidgetTakesKeys() const override { return true; }

    void Attach(WindowRecord& w) override
    {
        hwnd_ = w.hwnd;
        editor_ = std::make_unique<EditWidget>(w.hwnd);
        editor_->setMultiLine((w.style & ES_MULTILINE) != 0, !(w.style & ES_AUTOHSCROLL));
        editor_->setReturnKeyStartsNewLine((w.style & ES_MULTILINE) && (w.style & ES_WANTRETURN));
        editor_->setScrollbarsShown((w.style & (WS_VSCROLL | WS_HSCROLL)) != 0);
        editor_->setReadOnly((w.style & ES_READONLY) != 0);
        editor_->setCaretVisible(!(w.style & ES_READONLY));
        editor_->setPopupMenuEnabled(false);
        editor_->setIndents(2, 1);
        editor_->setBorder(juce::BorderSize<int>(0));
        editor_->setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        editor_->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        if (w.style & ES_PASSWORD)
            editor_->setPasswordCharacter('*');
        const DWORD align = w.style & (ES_CENTER | ES_RIGHT);
        editor_->setJustification(align == ES_CENTER  ? juce::Justification::horizontallyCentred
                                  : align == ES_RIGHT ? juce::Justification::right
                                                      : juce::Justification::left);
        ApplyRestrictions(w);
        editor_->addListener(this);
        w.client->addAndMakeVisible(editor_.get());
        SetText(w, w.text);
    }

    void Layout(WindowRecord& w) override { FillClient(w, *editor_); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SETTEXT:
            SetText(w, lParam ? reinterpret_cast<const char*>(lParam) : "");
            modified_ = false;
            if (!(w.style & ES_MULTILINE))
                Changed(w);
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            w.text = editor_->getText().toStdString();
            return DefaultProc(w, message, wParam, lParam);
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            ApplyFont(w);
            return r;
        }
        case EM_SETSEL: {
            const int total = editor_->getTotalNumChars();
            const int start = static_cast<int>(static_cast<LONG>(wParam));
            const int end = static_cast<int>(static_cast<LONG>(lParam));
            if (start < 0)
                editor_->setHighlightedRegion({editor_->getCaretPosition(), editor_->getCaretPosition()});
            else
                editor_->setHighlightedRegion(juce::Range<int>(std::min(start, total), end < 0 ? total : std::min(end, total)));
            return 0;
        }
        case EM_GETSEL: {
            const juce::Range<int> sel = editor_->getHighlightedRegion();
            const bool any = !sel.isEmpty();
            const DWORD start = static_cast<DWORD>(any ? sel.getStart() : editor_->getCaretPosition());
            const DWORD end = static_cast<DWORD>(any ? sel.getEnd() : editor_->getCaretPosition());
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = end;
            return MAKELRESULT(start, end);
        }
        case EM_REPLACESEL:
            editor_->insertTextAtCaret(juce::String::fromUTF8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
            modified_ = true;
            Changed(w);
            return 0;
        case EM_LIMITTEXT:
            limit_ = static_cast<int>(wParam);
            ApplyRestrictions(w);
            return 0;
        case EM_GETLIMITTEXT:
            return limit_ > 0 ? limit_ : 0x7FFFFFFE;
        case EM_SETREADONLY:
            editor_->setReadOnly(wParam != 0);
            editor_->setCaretVisible(wParam == 0);
            w.style = wParam ? (w.style | ES_READONLY) : (w.style & ~ES_READONLY);
            editor_->repaint();
            return TRUE;
        case EM_GETMODIFY:
            return modified_ ? TRUE : FALSE;
        case EM_SETMODIFY:
            modified_ = wParam != 0;
            return 0;
        case EM_GETLINECOUNT:
            return std::max(1, juce::StringArray::fromLines(editor_->getText()).size());
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
            if ((w.style & ES_MULTILINE) && (w.style & ES_WANTRETURN))
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETFOCUS:
            if (editor_->isShowing())
                editor_->grabKeyboardFocus();
            NotifyParent(w, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(w, EN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
        case WM_CHAR:
            w.keyToWidget = true;
            return 0;
        case WM_PAINT:
            return DefaultProc(w, message, wParam, lParam);
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    void SetText(WindowRecord& w, const std::string& text)
    {
        w.text = text;
        const juce::String value = juce::String::fromUTF8(text.c_str());
        ApplyFont(w, value);
        editor_->setText(value, false);
    }

    void ApplyFont(WindowRecord& w, const juce::String& text)
    {
        editor_->setFont(FontForText(ControlFont(w.hwnd), text));
        editor_->applyFontToAllText(editor_->getFont(), true);
    }

    void ApplyFont(WindowRecord& w) { ApplyFont(w, editor_->getText()); }

    void ApplyRestrictions(const WindowRecord& w)
    {
        editor_->setInputRestrictions(limit_, (w.style & ES_NUMBER) ? "0123456789" : "");
    }

    // EN_UPDATE and EN_CHANGE for what the text is now.
    void Changed(WindowRecord& w)
    {
        notified_ = editor_->getText();
        w.text = notified_.toStdString();
        NotifyParent(w, EN_UPDATE);
        if (IsWindow(w.hwnd))
            NotifyParent(w, EN_CHANGE);
    }

    void textEditorTextChanged(juce::TextEditor&) override
    {
        RecordPtr w = FindWindowRecord(hwnd_);
        if (!w || editor_->getText() == notified_)
            return; // already reported when the program set it
        modified_ = true;
        if (NeedsCjkFace(editor_->getText()))
            ApplyFont(*w);
        Changed(*w);
    }

    void textEditorReturnKeyPressed(juce::TextEditor&) override {}
    void textEditorEscapeKeyPressed(juce::TextEditor&) override {}

    HWND hwnd_ = nullptr;
    std::unique_ptr<EditWidget> editor_;
    juce::String notified_;
    int limit_ = 0;
    bool modified_ = false;
};

} // namespace

std::unique_ptr<WindowClass> MakeEditClass()
{
    return std::make_unique<EditClass>();
}

} // namespace winui::detail
