# Touch input: the recogniser of pans, pinches and flings, the router of
# touch records, the touch window base and the touch values.
target_sources(qa_shell_ui PRIVATE
  src/touch/DoubleTapRecogniser.cpp
  src/touch/InertiaProcessor.cpp
  src/touch/ManipulationProcessor.cpp
  src/touch/TouchPointMap.cpp
  src/touch/TouchSettingPage.cpp
  src/touch/TouchSettings.cpp
  src/touch/TouchWnd.cpp
)
