# The media browser: its bar, the file list with its attribute worker, the
# folder tree, and the file description texts.
target_sources(qa_shell_ui PRIVATE
  src/mediabrowser/BookmarkBox.cpp
  src/mediabrowser/ExplorerBar.cpp
  src/mediabrowser/FileInfoReader.cpp
  src/mediabrowser/FileInfoTexts.cpp
  src/mediabrowser/FileListModel.cpp
  src/mediabrowser/FileListView.cpp
  src/mediabrowser/FileListWorker.cpp
  src/mediabrowser/FileTreeView.cpp
  src/mediabrowser/FileTypeNames.cpp
  src/mediabrowser/FolderWatcher.cpp
  src/mediabrowser/SinglePaneWnd.cpp
)
