# The media browser: its bar, the file list with its attribute worker, the
# folder tree, and the file description texts.
target_sources(qa_shell_ui PRIVATE
  src/mediabrowser/FileInfoReader.cpp
  src/mediabrowser/FileInfoTexts.cpp
  src/mediabrowser/FileListModel.cpp
  src/mediabrowser/FileListWorker.cpp
  src/mediabrowser/FileTypeNames.cpp
)
