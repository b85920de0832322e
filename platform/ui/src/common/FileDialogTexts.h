// What the file dialog shows in the user's language: its layout of standard
// controls with their labels, caption, columns, views, type names and the
// messages of its checks.
#pragma once

#include "winui/Resources.h"

#include "winui/WinTypes.h"

#include <span>
#include <string>

namespace winui::detail {

struct FileDialogLayout {
    std::span<const res::DialogItem> items;
    short width; // dialog units; the height is the same in every language
};
FileDialogLayout FileDialogItems(bool open);

const char* FileDialogCaption(bool open);

struct ViewChoice {
    const char* text;
    UINT command;
};
std::span<const ViewChoice> FileDialogViews();

// The list's columns: name, size, type, time of change.
struct FileDialogColumn {
    const char* heading;
    int width; // pixels
};
std::span<const FileDialogColumn> FileDialogColumns();

// The type column: a folder, a file without extension, or "<EXT> file".
std::string FileTypeText(const std::string& name, bool folder);

// What the dialog says about a name typed before it refuses it or goes on.
enum class FileDialogProblem { PathMissing, FileMissing, CreatePrompt, OverwritePrompt, SeveralFolders };
std::string FileDialogMessage(FileDialogProblem problem, const std::string& path);

} // namespace winui::detail
