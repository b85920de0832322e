target_sources(winui_tests PRIVATE
  cstring_test.cpp
  cursor_image_test.cpp
  mouse_tracking_test.cpp
  popup_cursor_test.cpp
  profile_test.cpp
  shell_execute_test.cpp
  touch_windows_test.cpp
)
target_sources(winui_tests PRIVATE property_sheet_test.cpp)
winui_add_resources(winui_tests data/common.rc)
target_sources(winui_tests PRIVATE file_dialog_test.cpp)
