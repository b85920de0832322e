# The main frame, the MDI child base and client, the solid-colour dock bars,
# file opening, and the seams through which the other subsystems register their windows.
target_sources(qa_shell_ui PRIVATE
  src/frame/FrameFolders.cpp
  src/frame/FrameHandOver.cpp
  src/frame/MainFrame.cpp
  src/frame/MainFrameCommands.cpp
  src/frame/MainFrameLife.cpp
  src/frame/MainFrameMessages.cpp
  src/frame/MainFrameOpen.cpp
  src/frame/MainFrameServices.cpp
  src/frame/MainFrameTimerRecording.cpp
  src/frame/MainFrameViewCommands.cpp
  src/frame/CutPasteCrossfadeWindow.cpp
  src/frame/MdiChildBase.cpp
  src/frame/MdiClient.cpp
  src/frame/PathParts.cpp
  src/frame/RulerUnits.cpp
  src/frame/ShellErrorText.cpp
  src/frame/SolidColorDockBar.cpp
  src/frame/WaveEditorServices.cpp
  src/frame/FrameDialogs.cpp
  src/frame/FrameWindows.cpp
  src/frame/TransportPanel.cpp
)
