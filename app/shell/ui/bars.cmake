# Tool bars, status panes, window utilities and the splitter base of the
# main frame's windows.
target_sources(qa_shell_ui PRIVATE
  src/FreeSpace.cpp
  src/PlayToolBar.cpp
  src/PlaybackHoldLinks.cpp
  src/ScrollBar64.cpp
  src/SplitterWnd.cpp
  src/StatusPanes.cpp
  src/StatusRefresh.cpp
  src/ToolBars.cpp
  src/WindowUtilities.cpp
)
# The docking bars of the main frame.
target_sources(qa_shell_ui PRIVATE
  src/bars/BeatSetBar.cpp
  src/bars/MarkerListBar.cpp
  src/bars/MarkerListCtrl.cpp
  src/bars/PerformanceWnd.cpp
  src/bars/UndoHistoryBar.cpp
)
