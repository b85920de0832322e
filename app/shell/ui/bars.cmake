# Tool bars, status panes and window utilities of the main frame.
target_sources(qa_shell_ui PRIVATE
  src/FreeSpace.cpp
  src/PlayToolBar.cpp
  src/PlaybackHoldLinks.cpp
  src/ScrollBar64.cpp
  src/StatusPanes.cpp
  src/StatusRefresh.cpp
  src/ToolBars.cpp
  src/WindowUtilities.cpp
)
