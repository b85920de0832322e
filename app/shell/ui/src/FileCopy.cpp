#include "shellui/FileCopy.h"

#include "shell/DiskMargin.h"
#include "shellui/DialogBases.h"
#include "shellui/OptionsMessages.h"
#include "shellui/ProgressDialogs.h"

#include "resource_import.h"
#include "resource_shell_dialogs.h"
#include "resource_shortcutdlg.h"

#include "win32/errors.h"
#include "win32/files.h"
#include "winui/Session.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kBlockBytes = 8000;

// Closes what is open and removes the partial destination on every way out
// but success.
class CopyFiles {
public:
    CopyFiles(HANDLE source, HANDLE destination, LPCSTR destinationPath)
        : source_(source), destination_(destination), destinationPath_(destinationPath)
    {
    }
    ~CopyFiles()
    {
        Close();
        if (!kept_)
            DeleteFileA(destinationPath_);
    }
    CopyFiles(const CopyFiles&) = delete;
    CopyFiles& operator=(const CopyFiles&) = delete;

    HANDLE Source() const { return source_; }
    HANDLE Destination() const { return destination_; }
    // The destination is complete; false when closing it failed.
    bool Keep()
    {
        const bool closed = Close();
        kept_ = closed;
        return closed;
    }

private:
    bool Close()
    {
        bool closed = true;
        if (source_ != INVALID_HANDLE_VALUE)
            CloseHandle(source_);
        if (destination_ != INVALID_HANDLE_VALUE)
            closed = CloseHandle(destination_) != FALSE;
        source_ = destination_ = INVALID_HANDLE_VALUE;
        return closed;
    }

    HANDLE source_;
    HANDLE destination_;
    LPCSTR destinationPath_;
    bool kept_ = false;
};

std::string Formatted(UINT id, auto argument)
{
    const std::string format = winui::LoadResourceString(id);
    std::vector<char> text(format.size() + 512);
    std::snprintf(text.data(), text.size(), format.c_str(), argument);
    return text.data();
}

// The drive is the mounted file system that holds the file's folder.
std::string DriveOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return VolumeRootOf(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
}

void ReportWriteFailure(DWORD error, LPCSTR destination)
{
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        ShowMessageBox(nullptr, FormatStringId(IDS_DRIVE_FULL, DriveOf(destination)).c_str(), 0, MB_OK);
    else
        ShowMessageBox(nullptr, Formatted(IDS_FILE_WRITE_ERROR, destination).c_str(), 0, MB_OK);
}

} // namespace

int CopyFileWithProgress(LPCSTR source, LPCSTR destination, BOOL cancellable)
{
    if (!source || !destination)
        return 0;
    const HANDLE in = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(in, &size)) {
        CloseHandle(in);
        return 0;
    }
    const HANDLE out = CreateFileA(destination, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        CloseHandle(in);
        ShowMessageBox(nullptr, IDS_FAILED_TO_CREATE_FILE, 0, MB_OK);
        return 0;
    }
    CopyFiles files(in, out, destination);

    std::vector<unsigned char> buffer(kBlockBytes);
    CQVTWaitDlg wait(winui::LoadResourceString(IDS_SAVING_AUDIO_FILE).c_str(),
                     winui::LoadResourceString(IDS_IMPORT_CLICK_CANCEL).c_str(), AfxGetMainWnd(), cancellable);
    // Without Cancel the dialog has nothing to tell the user to click.
    if (!cancellable && wait.m_hWnd)
        wait.SetDlgItemText(IDC_WAIT_TEXT, "");

    const LONGLONG total = size.QuadPart;
    for (LONGLONG remaining = total; remaining > 0;) {
        const int percent = static_cast<int>(static_cast<double>(total - remaining) * 100.0 / static_cast<double>(total));
        if (cancellable) {
            wait.SetPercentSafe(percent);
            winui::PumpPendingMessages();
            if (wait.cancelled)
                return -1;
        } else {
            wait.SetPercentAndPump(percent);
        }
        const DWORD wanted = static_cast<DWORD>(remaining < kBlockBytes ? remaining : kBlockBytes);
        DWORD got = 0;
        // A source that shrank since its size was taken ends early: what is
        // missing cannot be made up, so the copy fails.
        if (!ReadFile(in, buffer.data(), wanted, &got, nullptr) || got != wanted)
            return 0;
        DWORD written = 0;
        if (!WriteFile(out, buffer.data(), got, &written, nullptr) || written != got) {
            const DWORD error = GetLastError();
            wait.Close();
            ReportWriteFailure(error, destination);
            return 0;
        }
        remaining -= got;
    }
    wait.Close();
    if (!files.Keep()) {
        ReportWriteFailure(GetLastError(), destination);
        return 0;
    }
    return 1;
}
