target_sources(qa_shell_ui PRIVATE
  src/AccelListBox.cpp
  src/HotKeyEdit.cpp
  src/AccelImportDialog.cpp
  src/ShortcutExport.cpp
  src/AccelDialog.cpp
  src/FileCopy.cpp
  src/ImportedWaveFinish.cpp
)
