# Strings, the application's profile and recent files, cursors, popup menus,
# property sheets and the file and folder dialogs.
target_sources(winui PRIVATE
  src/common/cstring.cpp
  src/common/app_commands.cpp
  src/common/app_profile.cpp
  src/common/cursors.cpp
  src/common/cursor_images.cpp
  src/common/dialog_template.cpp
  src/common/icons.cpp
  src/common/file_dialog.cpp
  src/common/file_dialog_texts.cpp
  src/common/file_dialog_window.cpp
  src/common/file_dialog_icons.cpp
  src/common/file_view_class.cpp
  src/common/popup_menu.cpp
  src/common/property_sheet.cpp
  src/common/recent_files.cpp
  src/common/tab_class.cpp
)
