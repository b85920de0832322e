# Dialog bases, splash and About, memory information, progress displays, the
# audio device settings.
target_sources(qa_shell_ui PRIVATE
  src/CapacityText.cpp
  src/DialogBases.cpp
  src/DialogColours.cpp
  src/FormatDialogs.cpp
  src/QvtFileDialog.cpp
  src/ViewModeFileDialog.cpp
  src/MarkerEditDialog.cpp
  src/ProgressDialogs.cpp
  src/RenderWaitProgress.cpp
  src/ProgressRouter.cpp
  src/SplashAndAbout.cpp
  src/MemInfoDialog.cpp
  src/StatusProgress.cpp
  src/WavePortSetting.cpp
  src/WavePortCapsDialog.cpp
  src/AsioSettingDialog.cpp
)
