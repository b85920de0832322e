// The readers of a file that a save replaces: every editor's document, its
// playback copy and its history, and the clipboard. They go on reading the
// old contents, which the save keeps as a work file.
#include "editorwindow/WaveEditorFrame.h"

#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "playback/AudioFileMemoryCache.h"
#include "shell/WorkFileNames.h"
#include "shellui/MainFrame.h"

#include <sys/stat.h>

#include <cstdio>
#include <set>

namespace {

bool SameFileAs(const std::string& path, const struct stat& file)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino;
}

// The editors of the program, this one among them.
std::vector<CQVTWaveEditFrame*> AllEditors(CQVTWaveEditFrame* self)
{
    std::vector<CQVTWaveEditFrame*> editors{self};
    if (CQVTMDIFrame* frame = GetMainFrame())
        for (CQVTWaveEditMan* other = frame->FindBottomWaveEditor(); other;
             other = frame->FindPreviousWaveEditor(other))
            if (auto* editor = dynamic_cast<CQVTWaveEditFrame*>(other); editor && editor != self)
                editors.push_back(editor);
    return editors;
}

} // namespace

std::vector<std::string> CQVTWaveEditFrame::PathsReadingFile(const std::string& target) const
{
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0)
        return {};
    std::set<std::string> sources;
    for (CQVTWaveEditFrame* editor : AllEditors(const_cast<CQVTWaveEditFrame*>(this))) {
        editor->model_.Document().CollectSources(&sources);
        editor->model_.PlaybackDocument().CollectSources(&sources);
        editor->model_.Undo().CollectSources(&sources);
    }
    GetEditorClipboard().CollectSources(&sources);
    std::vector<std::string> readers;
    for (const std::string& path : sources)
        if (SameFileAs(path, file))
            readers.push_back(path);
    return readers;
}

void CQVTWaveEditFrame::MoveReadersTo(const std::vector<std::string>& paths, const std::string& kept)
{
    CAudioFileMemoryCache* cache = AppAudioFileMemoryCache();
    const std::vector<CQVTWaveEditFrame*> editors = AllEditors(this);
    for (const std::string& path : paths) {
        // The references the segments hold move with them.
        if (cache)
            cache->RenameEntry(path.c_str(), kept.c_str());
        for (CQVTWaveEditFrame* editor : editors) {
            editor->model_.Document().RenameSource(path, kept);
            editor->model_.PlaybackDocument().RenameSource(path, kept);
            editor->model_.Undo().RenameSource(path, kept);
        }
        GetEditorClipboard().RenameSource(path, kept);
        // The peaks of the old contents are those of the kept file.
        char from[MAX_PATH], to[MAX_PATH];
        if (MakePeakFilePath(from, path.c_str()) && MakePeakFilePath(to, kept.c_str()))
            std::rename(from, to);
    }
    for (CQVTWaveEditFrame* editor : editors)
        editor->AttachDocumentToViews(FALSE);
}
