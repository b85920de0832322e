# Frames, MDI, control bars, docking, splitters, image lists and tool tips.
target_sources(winui PRIVATE
  src/control_bar.cpp
  src/dock_bar.cpp
  src/dock_state.cpp
  src/frame_wnd.cpp
  src/frame_docking.cpp
  src/mdi_client_class.cpp
  src/mdi_frame.cpp
  src/mdi_child.cpp
  src/mini_dock_frame.cpp
  src/status_bar.cpp
  src/tool_bar.cpp
  src/image_list.cpp
  src/tool_tip.cpp
  src/dialog_bar.cpp
  src/sizing_control_bar.cpp
  src/splitter_forward.cpp
  src/splitter_layout.cpp
  src/splitter_track.cpp
  src/splitter_wnd.cpp
  src/window_parent.cpp
)
