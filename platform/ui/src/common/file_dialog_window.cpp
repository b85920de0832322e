// The file dialog's window. Folders come first in the list, shown with a
// trailing '/'; files are those matching the chosen type's patterns. The
// details show each entry's size, type and time of change.
#include "FileDialogTexts.h"
#include "FileDialogWindow.h"

#include "../Session.h"

#include "winui/Controls.h"
#include "winui/FileDialogTemplate.h"
#include "winui/WinGdi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace winui::detail {
namespace {

constexpr UINT kScriptMessage = WM_APP + 0x7F01;

// The box's entry for a mode; thumbnails and tiles show as large icons.
int ViewChoiceOf(UINT mode)
{
    const std::span<const ViewChoice> views = FileDialogViews();
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].command == mode)
            return static_cast<int>(i);
    return 0;
}

// Thumbnails: their size, and the pictures worth opening for one.
constexpr int kThumbnailSize = 64;
constexpr std::uintmax_t kLargestThumbnailFile = 16u << 20;
constexpr int kMostThumbnails = 256;

bool IsPictureName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const CString extension = CString(name.substr(dot + 1).c_str()).MakeLower();
    return extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "gif";
}

// What one look at an entry tells: its kind, size and time of change.
struct EntryFacts {
    bool known = false;
    struct stat info {};
    bool IsFile() const { return known && S_ISREG(info.st_mode); }
};

EntryFacts FactsOf(const std::string& path)
{
    EntryFacts facts;
    facts.known = ::stat(path.c_str(), &facts.info) == 0;
    return facts;
}

std::string SizeText(const EntryFacts& facts)
{
    if (!facts.IsFile())
        return std::string();
    const auto bytes = static_cast<unsigned long long>(facts.info.st_size);
    char text[32];
    std::snprintf(text, sizeof text, "%llu KB", (bytes + 1023) / 1024);
    return text;
}

std::string ChangedText(const EntryFacts& facts)
{
    if (!facts.known)
        return std::string();
    std::tm local{};
    localtime_r(&facts.info.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::vector<std::pair<std::string, std::string>> ParseFilters(LPCSTR filter)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!filter)
        return out;
    for (const char* p = filter; *p;) {
        std::string description = p;
        p += description.size() + 1;
        if (!*p)
            break;
        std::string patterns = p;
        p += patterns.size() + 1;
        out.emplace_back(std::move(description), std::move(patterns));
    }
    return out;
}

bool Matches(const std::string& name, const std::string& patterns)
{
    juce::StringArray list;
    list.addTokens(juce::String::fromUTF8(patterns.c_str()), ";", "");
    const juce::String n = juce::String::fromUTF8(name.c_str());
    for (juce::String pattern : list) {
        pattern = pattern.trim();
        // "*.*" takes names without an extension too.
        if (pattern == "*.*" || pattern == "*" || n.matchesWildcard(pattern, true))
            return true;
    }
    return false;
}

bool HasExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path)
{
    std::error_code e;
    return fs::is_directory(path, e);
}

bool Exists(const std::string& path)
{
    std::error_code e;
    return fs::exists(path, e);
}

// The folder of the last dialog that ended with OK, for the next one.
std::string& LastFolder()
{
    static std::string folder;
    return folder;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

std::string Normal(const std::string& path)
{
    std::string p = fs::path(path).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

const res::Dialog* CustomTemplate(const OPENFILENAME& ofn)
{
    if (!(ofn.Flags & OFN_ENABLETEMPLATE) || !ofn.lpTemplateName)
        return nullptr;
    const auto id = reinterpret_cast<std::uintptr_t>(ofn.lpTemplateName);
    if (id > 0xFFFF)
        return nullptr;
    const res::Entry* e = res::FindResource(5, static_cast<UINT>(id));
    return e ? static_cast<const res::Dialog*>(e->data) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(FileDialogWindow, CDialog)
ON_CBN_SELCHANGE(IDC_FILEDLG_VIEW, &FileDialogWindow::OnViewSelChange)
ON_CONTROL(FDN_VIEWCHANGED, IDC_FILEDLG_LIST, &FileDialogWindow::OnViewChanged)
ON_CBN_SELCHANGE(IDC_FILEDLG_FOLDER, &FileDialogWindow::OnFolderSelChange)
ON_CBN_SELCHANGE(IDC_FILEDLG_TYPE, &FileDialogWindow::OnTypeSelChange)
ON_BN_CLICKED(IDC_FILEDLG_UP, &FileDialogWindow::OnUp)
ON_BN_CLICKED(IDC_FILEDLG_HOME, &FileDialogWindow::OnHome)
ON_MESSAGE(kScriptMessage, &FileDialogWindow::OnScript)
END_MESSAGE_MAP()

FileDialogWindow::FileDialogWindow(CFileDialog& owner, bool open, CWnd* parent) : owner_(owner), open_(open)
{
    const OPENFILENAME& ofn = owner_.m_ofn;
    const FileDialogLayout layout = FileDialogItems(open);
    const char* caption = ofn.lpstrTitle ? ofn.lpstrTitle : FileDialogCaption(open);
    tpl_ = res::Dialog{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                       0, 0, 0, layout.width, 192, caption, nullptr, 0, 9, FW_NORMAL, 0, "Segoe UI",
                       layout.items.data(), static_cast<UINT>(layout.items.size())};
    childTpl_ = res::Dialog{WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 0, 0, 0, "", nullptr, 0, 0, 0, 0, nullptr,
                            nullptr, 0};
    // The program's controls go under the standard ones, the dialog grows for them.
    if (const res::Dialog* custom = CustomTemplate(ofn)) {
        childTpl_ = *custom;
        childTpl_.style = (custom->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME)) |
                          WS_CHILD | WS_VISIBLE | DS_CONTROL;
        childTpl_.caption = "";
        childTpl_.x = 0;
        childTpl_.y = tpl_.cy;
        tpl_.cx = std::max(tpl_.cx, custom->cx);
        tpl_.cy = static_cast<short>(tpl_.cy + custom->cy);
    }
    InitModalIndirect(&tpl_, parent);
}

FileDialogWindow::~FileDialogWindow()
{
    for (HIMAGELIST images : {smallImages_, largeImages_, thumbnails_})
        if (images)
            ImageList_Destroy(images);
}

CListCtrl* FileDialogWindow::Items() const
{
    CWnd* view = GetDlgItem(IDC_FILEDLG_LIST);
    return view ? static_cast<CListCtrl*>(view->GetDlgItem(IDC_FILEDLG_ITEMS)) : nullptr;
}

void FileDialogWindow::PrepareList()
{
    CListCtrl* items = Items();
    smallImages_ = MakeFileDialogImages(16);
    largeImages_ = MakeFileDialogImages(32);
    items->SetImageList(smallImages_, LVSIL_SMALL);
    items->SetImageList(largeImages_, LVSIL_NORMAL);
    int column = 0;
    for (const FileDialogColumn& c : FileDialogColumns()) {
        items->InsertColumn(column, c.heading, column == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, c.width);
        ++column;
    }
    auto* view = static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_VIEW));
    for (const ViewChoice& choice : FileDialogViews())
        view->AddString(choice.text);
    OnViewChanged();
}

BOOL FileDialogWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    OPENFILENAME& ofn = owner_.m_ofn;
    ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;

    filters_ = ParseFilters(ofn.lpstrFilter);
    auto* type = static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_TYPE));
    for (const auto& f : filters_)
        type->AddString(f.first.c_str());
    if (filters_.empty())
        type->EnableWindow(FALSE);
    ofn.nFilterIndex = filters_.empty() ? 0 : std::clamp<DWORD>(ofn.nFilterIndex, 1, static_cast<DWORD>(filters_.size()));
    type->SetCurSel(static_cast<int>(ofn.nFilterIndex) - 1);

    if (CWnd* readOnly = GetDlgItem(IDC_FILEDLG_READONLY)) {
        readOnly->ShowWindow((ofn.Flags & OFN_HIDEREADONLY) ? SW_HIDE : SW_SHOW);
        CheckDlgButton(IDC_FILEDLG_READONLY, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    }

    // The initial name may bring its folder; the initial folder comes next,
    // then the folder last used, then the user's home.
    std::string name = ofn.lpstrFile ? ofn.lpstrFile : "";
    std::string folder;
    if (name.find('/') != std::string::npos) {
        folder = ParentOf(name);
        name = NameOf(name);
    }
    if (!IsFolder(folder) && ofn.lpstrInitialDir && IsFolder(ofn.lpstrInitialDir))
        folder = ofn.lpstrInitialDir;
    if (!IsFolder(folder))
        folder = LastFolder();
    if (!IsFolder(folder))
        folder = HomeFolder();
    SetDlgItemText(IDC_FILEDLG_NAME, name.c_str());
    PrepareList();

    // The program's own child dialog: its OnInitDialog runs here.
    owner_.CreateIndirect(&childTpl_, this);
    Navigate(folder);
    Notify(CDN_INITDONE);
    if (CurrentFileDialogResponder() || Headless())
        PostMessage(kScriptMessage);
    GotoDlgCtrl(GetDlgItem(IDC_FILEDLG_NAME));
    return FALSE;
}

void FileDialogWindow::Notify(UINT code)
{
    if (!owner_.m_hWnd)
        return;
    OFNOTIFY n{{m_hWnd, 0, code}, &owner_.m_ofn, owner_.m_ofn.lpstrFile};
    owner_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

void FileDialogWindow::Navigate(const std::string& folder)
{
    folder_ = Normal(folder);
    auto* chain = static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_FOLDER));
    chain->ResetContent();
    std::vector<std::string> parents;
    for (std::string p = folder_; !p.empty(); p = p == "/" ? std::string() : ParentOf(p))
        parents.insert(parents.begin(), p);
    for (const std::string& p : parents)
        chain->AddString(p.c_str());
    chain->SetCurSel(static_cast<int>(parents.size()) - 1);
    pattern_.clear();
    chosenName_.clear();
    FillList();
    Notify(CDN_FOLDERCHANGE);
}

void FileDialogWindow::FillList()
{
    const OPENFILENAME& ofn = owner_.m_ofn;
    const std::string patterns = !pattern_.empty() ? pattern_
                                 : ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= filters_.size()
                                     ? filters_[ofn.nFilterIndex - 1].second
                                     : std::string("*");
    std::vector<Entry> folders, files;
    std::error_code e;
    for (fs::directory_iterator it(folder_, e), end; !e && it != end; it.increment(e)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || (name[0] == '.' && !(ofn.Flags & OFN_FORCESHOWHIDDEN)))
            continue;
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back({name, true});
        else if (Matches(name, patterns))
            files.push_back({name, false});
    }
    const auto byName = [](const Entry& a, const Entry& b) { return CString(a.name).CompareNoCase(b.name.c_str()) < 0; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    entries_ = std::move(folders);
    entries_.insert(entries_.end(), files.begin(), files.end());
    CListCtrl* items = Items();
    items->DeleteAllItems();
    // Thumbnails are made for each listing shown in their view.
    if (thumbnails_) {
        items->SetImageList(largeImages_, LVSIL_NORMAL);
        ImageList_Destroy(std::exchange(thumbnails_, nullptr));
    }
    if (showsThumbnails_) {
        thumbnails_ = MakeFileDialogImages(kThumbnailSize);
        items->SetImageList(thumbnails_, LVSIL_NORMAL);
    }
    int row = 0;
    int thumbnails = 0;
    for (const Entry& entry : entries_) {
        const std::string path = folder_ + (folder_ == "/" ? "" : "/") + entry.name;
        const EntryFacts facts = FactsOf(path);
        int image = entry.folder ? 0 : 1;
        if (thumbnails_ && !entry.folder && IsPictureName(entry.name) && thumbnails < kMostThumbnails &&
            facts.IsFile() && static_cast<std::uintmax_t>(facts.info.st_size) <= kLargestThumbnailFile)
            if (const int thumbnail = AddThumbnail(thumbnails_, path); thumbnail >= 0) {
                image = thumbnail;
                ++thumbnails;
            }
        items->InsertItem(row, (entry.name + (entry.folder ? "/" : "")).c_str(), image);
        if (!entry.folder)
            items->SetItemText(row, 1, SizeText(facts).c_str());
        items->SetItemText(row, 2, FileTypeText(entry.name, entry.folder).c_str());
        items->SetItemText(row, 3, ChangedText(facts).c_str());
        ++row;
    }
}

BOOL FileDialogWindow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CListCtrl* items = Items();
    if (!header || !items || header->hwndFrom != items->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
            OnListSelChange(change->iItem);
    } else if (header->code == NM_DBLCLK) {
        OnListDblClk(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
    }
    return TRUE;
}

void FileDialogWindow::OnViewSelChange()
{
    const int choice = static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_VIEW))->GetCurSel();
    const std::span<const ViewChoice> views = FileDialogViews();
    if (choice >= 0 && static_cast<size_t>(choice) < views.size())
        GetDlgItem(IDC_FILEDLG_LIST)->SendMessage(WM_COMMAND, views[static_cast<size_t>(choice)].command, 0);
}

// The view box follows the list, whoever changed its view.
void FileDialogWindow::OnViewChanged()
{
    const UINT mode = static_cast<UINT>(GetDlgItem(IDC_FILEDLG_LIST)->SendMessage(FDM_GETVIEWMODE));
    static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_VIEW))->SetCurSel(ViewChoiceOf(mode));
    const bool thumbnails = mode == FCIDM_SHVIEW_THUMBNAIL;
    if (thumbnails != showsThumbnails_) {
        showsThumbnails_ = thumbnails;
        if (!folder_.empty())
            FillList();
    }
}

void FileDialogWindow::OnListSelChange(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < entries_.size() && !entries_[static_cast<size_t>(index)].folder) {
        chosenName_ = entries_[static_cast<size_t>(index)].name;
        SetDlgItemText(IDC_FILEDLG_NAME, chosenName_.c_str());
        GetDlgItemText(IDC_FILEDLG_NAME, chosenShown_);
    }
    Notify(CDN_SELCHANGE);
}

void FileDialogWindow::OnUp()
{
    if (folder_ != "/")
        Navigate(ParentOf(folder_));
}

void FileDialogWindow::OnHome()
{
    Navigate(HomeFolder());
}

void FileDialogWindow::OnListDblClk(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= entries_.size())
        return;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.folder)
        Navigate(folder_ + (folder_ == "/" ? "" : "/") + entry.name);
    else
        Accept();
}

void FileDialogWindow::OnFolderSelChange()
{
    auto* chain = static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_FOLDER));
    std::string folder;
    chain->GetLBText(chain->GetCurSel(), folder);
    if (!folder.empty() && folder != folder_)
        Navigate(folder);
}

void FileDialogWindow::OnTypeSelChange()
{
    owner_.m_ofn.nFilterIndex = static_cast<DWORD>(static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_TYPE))->GetCurSel() + 1);
    pattern_.clear();
    FillList();
    Notify(CDN_TYPECHANGE);
}

std::string FileDialogWindow::Resolve(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return Normal(name);
    return Normal(folder_ + "/" + name);
}

std::vector<std::string> FileDialogWindow::NamesTyped() const
{
    std::string text;
    GetDlgItemText(IDC_FILEDLG_NAME, text);
    std::vector<std::string> names;
    // "a.wav" "b.wav" names several files where several are allowed.
    if ((owner_.m_ofn.Flags & OFN_ALLOWMULTISELECT) && text.find('"') != std::string::npos) {
        for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at)) {
            const size_t close = text.find('"', at + 1);
            if (close == std::string::npos)
                break;
            if (close > at + 1)
                names.push_back(text.substr(at + 1, close - at - 1));
            at = close + 1;
        }
        return names;
    }
    const CString trimmed = CString(text).Trim();
    if (!chosenName_.empty() && trimmed.str() == CString(chosenShown_).Trim().str())
        names.push_back(chosenName_);
    else if (!trimmed.IsEmpty())
        names.push_back(trimmed.str());
    return names;
}

int FileDialogWindow::Ask(const std::string& text, UINT type)
{
    std::string caption;
    GetWindowText(caption);
    return ::MessageBox(m_hWnd, text.c_str(), caption.c_str(), type);
}

void FileDialogWindow::Accept()
{
    const std::vector<std::string> names = NamesTyped();
    if (names.empty())
        return;
    if (names.size() == 1) {
        const std::string full = Resolve(names[0]);
        if (IsFolder(full)) {
            SetDlgItemText(IDC_FILEDLG_NAME, "");
            Navigate(full);
            return;
        }
        if (names[0].find_first_of("*?") != std::string::npos) {
            pattern_ = names[0];
            FillList();
            return;
        }
    }
    const OPENFILENAME& ofn = owner_.m_ofn;
    const std::string defExt = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        std::string path = Resolve(name);
        if (!defExt.empty() && !HasExtension(path) && (!open_ || !Exists(path)))
            path += "." + defExt;
        const std::string parent = ParentOf(path);
        if (((ofn.Flags & OFN_PATHMUSTEXIST) || !open_) && !IsFolder(parent)) {
            Ask(FileDialogMessage(FileDialogProblem::PathMissing, path), MB_OK | MB_ICONWARNING);
            return;
        }
        if (open_ && (ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
            Ask(FileDialogMessage(FileDialogProblem::FileMissing, path), MB_OK | MB_ICONWARNING);
            return;
        }
        if (open_ && (ofn.Flags & OFN_CREATEPROMPT) && !Exists(path) &&
            Ask(FileDialogMessage(FileDialogProblem::CreatePrompt, path), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (!open_ && (ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
            Ask(FileDialogMessage(FileDialogProblem::OverwritePrompt, path), MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        paths.push_back(path);
    }
    if (paths.size() > 1)
        for (const std::string& p : paths)
            if (ParentOf(p) != ParentOf(paths.front())) {
                Ask(FileDialogMessage(FileDialogProblem::SeveralFolders, ""), MB_OK | MB_ICONWARNING);
                return;
            }
    if (!Finish(paths)) {
        End(IDCANCEL);
        return;
    }
    // The program's last word: nonzero keeps the dialog open.
    if (owner_.m_hWnd) {
        OFNOTIFY n{{m_hWnd, 0, CDN_FILEOK}, &owner_.m_ofn, owner_.m_ofn.lpstrFile};
        if (owner_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)) != 0)
            return;
    }
    SetFileDialogError(0);
    LastFolder() = ParentOf(paths.front());
    End(IDOK);
}

bool FileDialogWindow::Finish(const std::vector<std::string>& paths)
{
    OPENFILENAME& ofn = owner_.m_ofn;
    // One path alone, or the folder and then each name: every text ends with
    // its NUL, and one more NUL ends them all.
    std::string out;
    const std::string folder = ParentOf(paths.front());
    if (paths.size() == 1) {
        out = paths.front();
        out.push_back('\0');
    } else {
        out = folder;
        out.push_back('\0');
        for (const std::string& p : paths) {
            out += NameOf(p);
            out.push_back('\0');
        }
    }
    out.push_back('\0');
    if (!ofn.lpstrFile || out.size() > ofn.nMaxFile) {
        // Too small: the size needed goes into the first two bytes.
        if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
            const WORD needed = static_cast<WORD>(std::min<size_t>(out.size(), 0xFFFF));
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        SetFileDialogError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    std::memcpy(ofn.lpstrFile, out.data(), out.size());
    const std::string first = NameOf(paths.front());
    ofn.nFileOffset = static_cast<WORD>(paths.size() == 1 ? paths.front().size() - first.size() : folder.size() + 1);
    const size_t dot = first.rfind('.');
    ofn.nFileExtension =
        static_cast<WORD>(paths.size() == 1 && dot != std::string::npos ? ofn.nFileOffset + dot + 1 : 0);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const size_t n = std::min<size_t>(first.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, first.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    if (IsDlgButtonChecked(IDC_FILEDLG_READONLY) == BST_CHECKED && GetDlgItem(IDC_FILEDLG_READONLY)->IsWindowVisible())
        ofn.Flags |= OFN_READONLY;
    else
        ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
    return true;
}

void FileDialogWindow::OnOK()
{
    Accept();
}

void FileDialogWindow::OnCancel()
{
    SetFileDialogError(0);
    End(IDCANCEL);
}

void FileDialogWindow::End(int result)
{
    ended_ = true;
    EndDialog(result);
}

LRESULT FileDialogWindow::OnScript(WPARAM, LPARAM)
{
    const FileDialogResponder responder = CurrentFileDialogResponder();
    if (!responder) {
        std::fprintf(stderr, "file dialog without a display: cancelled\n");
        OnCancel();
        return 0;
    }
    std::string name;
    GetDlgItemText(IDC_FILEDLG_NAME, name);
    std::string title;
    GetWindowText(title);
    const OPENFILENAME& ofn = owner_.m_ofn;
    const FileDialogAnswer answer = responder(FileDialogRequest{m_hWnd, open_, title, folder_, name, filters_,
                                                                static_cast<int>(ofn.nFilterIndex), ofn.Flags});
    if (ended_ || !IsWindow(m_hWnd))
        return 0;
    if (answer.result != IDOK) {
        OnCancel();
        return 0;
    }
    if (!answer.folder.empty())
        Navigate(answer.folder);
    if (answer.filterIndex > 0 && static_cast<size_t>(answer.filterIndex) <= filters_.size()) {
        static_cast<CComboBox*>(GetDlgItem(IDC_FILEDLG_TYPE))->SetCurSel(answer.filterIndex - 1);
        OnTypeSelChange();
    }
    std::string typed;
    if (answer.names.size() == 1)
        typed = answer.names.front();
    else
        for (const std::string& n : answer.names)
            typed += (typed.empty() ? "\"" : " \"") + n + "\"";
    SetDlgItemText(IDC_FILEDLG_NAME, typed.c_str());
    Accept();
    if (!ended_) {
        std::fprintf(stderr, "file dialog: the scripted answer was refused; cancelled\n");
        OnCancel();
    }
    return 0;
}

} // namespace winui::detail
