# Frames, MDI, control bars, docking and splitters.
target_sources(winui_tests PRIVATE
  frame_support.cpp
  frame_test.cpp
  bars_test.cpp
  docking_test.cpp
  mdi_test.cpp
  splitter_test.cpp
  frame_render_test.cpp
)
winui_add_resources(winui_tests data/frames.rc)
