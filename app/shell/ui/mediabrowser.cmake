# The media browser: its bar, the file list with its attribute worker, the
# folder tree, the file description texts, and the folder chooser's drive
# tree.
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
  src/foldertree/DriveTreeCtrl.cpp
  src/foldertree/DriveWatchers.cpp
  src/foldertree/Subfolders.cpp
)
