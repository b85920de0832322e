# The application object, its start-up and shutdown, and the stand-ins of
# the subsystems it creates before they exist.
target_sources(qa_shell_ui PRIVATE
  src/app/AppObject.cpp
  src/app/AppStartup.cpp
  src/app/AppShutdown.cpp
  src/app/AppFiles.cpp
  src/app/AppPlacement.cpp
  src/app/AppHandOver.cpp
  src/app/AppInterruptedSaves.cpp
  src/app/AppImportDisplays.cpp
  src/app/AppOperationProgress.cpp
  src/app/AppWorkFolderPrompt.cpp
  src/app/RecentFileMenu.cpp
  src/app/EventHandle.cpp
  src/app/PluginHostLife.cpp
  src/app/SplashScanDisplay.cpp
  src/app/BridgeStartWait.cpp
  src/app/HelpTopics.cpp
  src/app/AudioDeviceCheck.cpp
)
