#include "cdui/PodImportDialog.h"

#include "cdui/CdImportDialog.h"
#include "cdui/SortableList.h"
#include "resource_pod_import.h"
#include "shell/SettingsStore.h"
#include "shellui/FolderSelectDialog.h"
#include "shellui/FrameDialogs.h"

#include "winui/CString.h"
#include "winui/Cursor.h"
#include "winui/Session.h"

#include <cstdio>

namespace {

constexpr DWORD_PTR kAllRow = 0xFFFFFFFF;
constexpr UINT_PTR kDeviceTimer = 1;
constexpr int kSongColumns = 6;
constexpr int kMostToOpen = 16;

std::string Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}

std::string Formatted(UINT id, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, Text(id).c_str(), values...);
    return text;
}

struct FilterSort {
    const std::vector<PodSong>* songs;
    PodField field;
    bool descending;
};

const PodSong* SongOfRow(const std::vector<PodSong>& songs, DWORD_PTR data)
{
    return data == kAllRow || data >= songs.size() ? nullptr : &songs[data];
}

} // namespace

BEGIN_MESSAGE_MAP(CPodImpDlg, CQVTDialog)
ON_CBN_SELCHANGE(IDC_POD_DEVICE, &CPodImpDlg::OnDeviceChosen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_POD_GENRES, &CPodImpDlg::OnFilterChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_POD_ARTISTS, &CPodImpDlg::OnFilterChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_POD_ALBUMS, &CPodImpDlg::OnFilterChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_POD_SONGS, &CPodImpDlg::OnSongChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_POD_GENRES, &CPodImpDlg::OnColumnClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_POD_ARTISTS, &CPodImpDlg::OnColumnClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_POD_ALBUMS, &CPodImpDlg::OnColumnClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_POD_SONGS, &CPodImpDlg::OnColumnClick)
ON_BN_CLICKED(IDC_POD_EJECT, &CPodImpDlg::OnEject)
ON_BN_CLICKED(IDC_POD_BROWSE, &CPodImpDlg::OnBrowse)
ON_BN_CLICKED(IDC_POD_PAUSE, &CPodImpDlg::OnPause)
ON_BN_CLICKED(IDC_POD_HELP, &CPodImpDlg::OnHelpButton)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

INT_PTR RunPodImportDialog(CWnd* parent, std::vector<std::string>* filesToOpen)
{
    CPodImpDlg dialog(parent);
    if (!dialog.HasItems()) {
        ShowMessageBox(parent, IDS_POD_NOT_CONNECTED, 0, MB_OK | MB_ICONWARNING);
        return IDCANCEL;
    }
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK && dialog.OpenInEditor() && filesToOpen != nullptr)
        *filesToOpen = dialog.ImportedFiles();
    return result;
}

CPodImpDlg::CPodImpDlg(CWnd* parent)
    : CQVTDialog(IDD_POD_IMPORT, parent), pod_(pod_Init()),
      filters_{{{}, PodField::Genre, IDS_POD_ALL_GENRES},
               {{}, PodField::Artist, IDS_POD_ALL_ARTISTS},
               {{}, PodField::Album, IDS_POD_ALL_ALBUMS}}
{
}

CPodImpDlg::~CPodImpDlg()
{
    pod_Exit(pod_);
}

BOOL CPodImpDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    videoWord_ = Text(IDS_POD_VIDEO_WORD);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    const UINT filterIds[] = {IDC_POD_GENRES, IDC_POD_ARTISTS, IDC_POD_ALBUMS};
    const UINT filterCaptions[] = {IDS_POD_COL_GENRE, IDS_POD_COL_ARTIST, IDS_POD_COL_ALBUM};
    for (int i = 0; i < 3; ++i) {
        Filter& filter = filters_[i];
        filter.list.SubclassDlgItem(filterIds[i], this);
        filter.list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        CRect client;
        filter.list.GetClientRect(&client);
        filter.list.InsertColumn(0, Text(filterCaptions[i]).c_str(), LVCFMT_LEFT, client.Width() - scrollBar);
        SetSortArrow(filter.list, 0, true);
    }
    songList_.SubclassDlgItem(IDC_POD_SONGS, this);
    songList_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    songList_.GetClientRect(&client);
    const int w = client.Width() - scrollBar;
    songList_.InsertColumn(0, Text(IDS_POD_COL_NAME).c_str(), LVCFMT_LEFT, (w / 2) * 8 / 10);
    songList_.InsertColumn(1, Text(IDS_POD_COL_TIME).c_str(), LVCFMT_RIGHT, w / 20 + 16);
    songList_.InsertColumn(2, Text(IDS_POD_COL_ARTIST).c_str(), LVCFMT_LEFT, w / 6);
    songList_.InsertColumn(3, Text(IDS_POD_COL_ALBUM).c_str(), LVCFMT_LEFT, w / 6);
    songList_.InsertColumn(4, Text(IDS_POD_COL_GENRE).c_str(), LVCFMT_LEFT, w / 6 - 32);
    songList_.InsertColumn(5, Text(IDS_POD_COL_TYPE).c_str(), LVCFMT_LEFT, w / 20 + 16);
    SetSortArrow(songList_, 0, true);
    SendDlgItemMessage(IDC_POD_PROGRESS, PBM_SETRANGE32, 0, 100);

    FillDevices(-1);
    char folder[261] = {};
    ReadStringSetting("IPOD", "EXPORT", DefaultCdRipFolder().c_str(), folder, sizeof folder, kSettingsFileName, TRUE);
    SetDlgItemText(IDC_POD_FOLDER, folder);
    SetImporting(false);
    SetTimer(kDeviceTimer, 2000);
    return TRUE;
}

// Refills the device list; the player of keepDrive stays chosen (its songs
// not reloaded) while connected, else the first player is chosen and loaded.
void CPodImpDlg::FillDevices(int keepDrive)
{
    SendDlgItemMessage(IDC_POD_DEVICE, CB_RESETCONTENT);
    int keepRow = -1;
    for (int i = 0; i < pod_Count(pod_); ++i) {
        const int drive = pod_Drive(pod_, i);
        char name[1024];
        pod_Name(pod_, drive, name, sizeof name);
        const auto row = static_cast<int>(SendDlgItemMessage(IDC_POD_DEVICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
        SendDlgItemMessage(IDC_POD_DEVICE, CB_SETITEMDATA, static_cast<WPARAM>(row), drive);
        if (drive == keepDrive)
            keepRow = row;
    }
    if (keepRow >= 0) {
        SendDlgItemMessage(IDC_POD_DEVICE, CB_SETCURSEL, static_cast<WPARAM>(keepRow));
        return;
    }
    SendDlgItemMessage(IDC_POD_DEVICE, CB_SETCURSEL, 0);
    OnDeviceChosen();
}

void CPodImpDlg::OnDeviceChosen()
{
    const LRESULT row = SendDlgItemMessage(IDC_POD_DEVICE, CB_GETCURSEL);
    if (row < 0)
        return;
    LoadDrive(static_cast<int>(SendDlgItemMessage(IDC_POD_DEVICE, CB_GETITEMDATA, static_cast<WPARAM>(row))));
}

void CPodImpDlg::LoadDrive(int drive)
{
    CWaitCursor wait;
    updating_ = true;
    songList_.DeleteAllItems();
    for (Filter& filter : filters_)
        filter.list.DeleteAllItems();
    drive_ = drive;
    songs_ = ReadPodSongs(pod_, drive);
    for (Filter& filter : filters_) {
        for (const PodSong& song : songs_) {
            const std::optional<std::string>& value = PodText(song, filter.field);
            if (!value)
                continue;
            bool known = false;
            for (int row = 0; row < filter.list.GetItemCount() && !known; ++row)
                known = filter.list.GetItemText(row, 0) == *value;
            if (!known) {
                const int row = filter.list.InsertItem(filter.list.GetItemCount(), value->c_str());
                filter.list.SetItemData(row, static_cast<DWORD_PTR>(song.index));
            }
        }
        const std::string all = Formatted(filter.allText, filter.list.GetItemCount());
        filter.list.InsertItem(0, all.c_str());
        filter.list.SetItemData(0, kAllRow);
        filter.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SortFilter(filter);
    }
    updating_ = false;
    ListSongs();
}

bool CPodImpDlg::SongPasses(const PodSong& song) const
{
    for (const Filter& filter : filters_) {
        const int row = filter.list.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0 || filter.list.GetItemData(row) == kAllRow)
            continue;
        const std::optional<std::string>& value = PodText(song, filter.field);
        if (!value || *value != filter.list.GetItemText(row, 0))
            return false;
    }
    return true;
}

void CPodImpDlg::ListSongs()
{
    songList_.DeleteAllItems();
    unsigned long seconds = 0;
    for (const PodSong& song : songs_) {
        if (!SongPasses(song))
            continue;
        seconds += song.seconds;
        if (!song.name)
            continue;
        const int row = songList_.InsertItem(songList_.GetItemCount(), song.name->c_str());
        songList_.SetItemText(row, 1, FormatPodTime(song.seconds).c_str());
        songList_.SetItemText(row, 2, song.artist.value_or("").c_str());
        songList_.SetItemText(row, 3, song.album.value_or("").c_str());
        songList_.SetItemText(row, 4, song.genre.value_or("").c_str());
        songList_.SetItemText(row, 5, song.type.value_or("").c_str());
        songList_.SetItemData(row, static_cast<DWORD_PTR>(song.index));
    }
    SortSongs();
    WriteSummary(songList_.GetItemCount(), seconds);
    UpdateButtons();
}

void CPodImpDlg::WriteSummary(int listed, unsigned long seconds)
{
    std::string summary = Formatted(IDS_POD_ITEMS, listed) + " ";
    summary += seconds <= 3600 ? Formatted(IDS_POD_MINUTES, seconds / 60.0) : Formatted(IDS_POD_HOURS, seconds / 3600.0);
    SetDlgItemText(IDC_POD_SUMMARY, summary.c_str());
}

int CPodImpDlg::CompareSongRows(DWORD_PTR a, DWORD_PTR b, void* context)
{
    const auto* dialog = static_cast<const CPodImpDlg*>(context);
    return ComparePodSongs(dialog->songs_[a], dialog->songs_[b], dialog->sortColumn_, dialog->songsDescending_);
}

int CPodImpDlg::CompareFilterRows(DWORD_PTR a, DWORD_PTR b, void* context)
{
    const auto* sort = static_cast<const FilterSort*>(context);
    return ComparePodFilterRows(SongOfRow(*sort->songs, a), SongOfRow(*sort->songs, b), sort->field, sort->descending);
}

void CPodImpDlg::SortSongs()
{
    const bool wasUpdating = updating_;
    updating_ = true;
    SortListItems(songList_, kSongColumns, CompareSongRows, this, static_cast<int>(sortColumn_), !songsDescending_);
    updating_ = wasUpdating;
}

void CPodImpDlg::SortFilter(Filter& filter)
{
    FilterSort sort{&songs_, filter.field, filter.descending};
    const bool wasUpdating = updating_;
    updating_ = true;
    SortListItems(filter.list, 1, CompareFilterRows, &sort, 0, !filter.descending);
    updating_ = wasUpdating;
}

void CPodImpDlg::OnFilterChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (updating_ || (change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0)
        return;
    ListSongs();
}

// A song the editor cannot open is not selected.
void CPodImpDlg::OnSongChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!updating_ && change->iItem >= 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
        (change->uOldState & LVIS_SELECTED) == 0) {
        const DWORD_PTR index = songList_.GetItemData(change->iItem);
        if (index < songs_.size() && !IsImportablePodType(songs_[index].type, videoWord_)) {
            songList_.SetItemState(change->iItem, 0, LVIS_SELECTED);
            return;
        }
    }
    UpdateButtons();
}

void CPodImpDlg::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    if (header->idFrom == IDC_POD_SONGS) {
        const auto column = static_cast<PodField>(click->iSubItem);
        if (column == sortColumn_)
            songsDescending_ = !songsDescending_;
        else
            sortColumn_ = column;
        SortSongs();
        return;
    }
    for (Filter& filter : filters_) {
        if (filter.list.m_hWnd == header->hwndFrom) {
            filter.descending = !filter.descending;
            SortFilter(filter);
        }
    }
}

void CPodImpDlg::UpdateButtons()
{
    if (importing_)
        return;
    const UINT selected = songList_.GetSelectedCount();
    GetDlgItem(IDOK)->EnableWindow(selected > 0);
    GetDlgItem(IDC_POD_OPEN_IN_EDITOR)->EnableWindow(selected <= kMostToOpen);
}

void CPodImpDlg::SetImporting(bool on)
{
    importing_ = on;
    for (const int id : {IDC_POD_DEVICE, IDC_POD_EJECT, IDC_POD_GENRES, IDC_POD_ARTISTS, IDC_POD_ALBUMS, IDC_POD_SONGS,
                         IDC_POD_BROWSE, IDC_POD_OPEN_IN_EDITOR, IDOK, IDCANCEL})
        GetDlgItem(id)->EnableWindow(!on);
    GetDlgItem(IDC_POD_PAUSE)->EnableWindow(on);
    if (!on)
        UpdateButtons();
}

bool CPodImpDlg::CopyProgress(int done, int count, void* context)
{
    auto* dialog = static_cast<CPodImpDlg*>(context);
    dialog->SetDlgItemText(IDC_POD_PROGRESS_TEXT, Formatted(IDS_POD_COPYING, done, count).c_str());
    dialog->SendDlgItemMessage(IDC_POD_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(count > 0 ? done * 100 / count : 0));
    winui::PumpPendingMessages();
    return !dialog->pauseRequested_;
}

// Copies the selected songs; a stopped or partly failed copy keeps the
// dialog open with what was copied left in the folder.
void CPodImpDlg::OnOK()
{
    std::vector<PodSong> chosen;
    for (int row = songList_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = songList_.GetNextItem(row, LVNI_SELECTED))
        chosen.push_back(songs_[songList_.GetItemData(row)]);
    if (chosen.empty())
        return;
    std::string folder;
    GetDlgItemText(IDC_POD_FOLDER, folder);
    const bool wantsEditor =
        IsDlgButtonChecked(IDC_POD_OPEN_IN_EDITOR) == BST_CHECKED && GetDlgItem(IDC_POD_OPEN_IN_EDITOR)->IsWindowEnabled();
    pauseRequested_ = false;
    SetImporting(true);
    const PodCopyResult copied = CopyPodSongs(pod_, drive_, chosen, folder, CopyProgress, this);
    SetImporting(false);
    imported_ = copied.written;
    if (copied.failed > 0)
        AfxMessageBox(Formatted(IDS_POD_COPY_FAILED, copied.failed).c_str(), MB_OK | MB_ICONWARNING);
    if (copied.stopped || copied.failed > 0)
        return;
    openInEditor_ = wantsEditor;
    EndDialog(IDOK);
}

void CPodImpDlg::OnEject()
{
    if (drive_ >= 0 && pod_Eject(pod_, drive_) != 0)
        ShowMessageBox(this, IDS_POD_EJECT_FAILED, 0, MB_OK | MB_ICONWARNING);
}

void CPodImpDlg::OnBrowse()
{
    std::string folder;
    GetDlgItemText(IDC_POD_FOLDER, folder);
    CQVTDirectorySelectDialog chooser(this, FALSE);
    chooser.SetSelectedPath(folder);
    if (chooser.DoModal() != IDOK)
        return;
    folder = chooser.GetSelectedPath();
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    SetDlgItemText(IDC_POD_FOLDER, folder.c_str());
    WriteStringSetting("IPOD", "EXPORT", folder.c_str(), kSettingsFileName, TRUE);
}

void CPodImpDlg::OnPause()
{
    pauseRequested_ = true;
}

void CPodImpDlg::OnHelpButton()
{
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_COMMAND, IDC_POD_HELP, 0);
}

// Players come and go without a message here, so the dialog looks every few seconds.
void CPodImpDlg::OnTimer(UINT_PTR id)
{
    if (id != kDeviceTimer || importing_ || pod_DeviceCheck(pod_) == 0)
        return;
    if (pod_Count(pod_) == 0) {
        KillTimer(kDeviceTimer);
        ShowMessageBox(this, IDS_POD_REMOVED, 0, MB_OK | MB_ICONINFORMATION);
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    FillDevices(drive_);
}

void CPodImpDlg::OnDestroy()
{
    KillTimer(kDeviceTimer);
    CQVTDialog::OnDestroy();
}
