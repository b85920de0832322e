# The media browser: file list, attribute worker, folder watch, folder tree and bar.
target_sources(qa_shell_ui_tests PRIVATE
  file_list_test.cpp
  folder_watcher_test.cpp
  media_browser_test.cpp
)
