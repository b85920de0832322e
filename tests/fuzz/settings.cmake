# Fuzz targets of the INI files: the reader behind the settings, the registry
# and the plug-in INI files, and the shortcut-key files the shortcut dialog
# imports from any path, compiled in from their sources.
qa_fuzz_target(fuzz_ini_document fuzz_ini_document.cpp)
target_include_directories(fuzz_ini_document PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/src)
target_link_libraries(fuzz_ini_document PRIVATE winbase)
set(qa_fuzz_shell_ui_dir ${PROJECT_SOURCE_DIR}/app/shell/ui)
qa_fuzz_target(fuzz_shortcut_file fuzz_shortcut_file.cpp)
target_sources(fuzz_shortcut_file PRIVATE ${qa_fuzz_shell_ui_dir}/src/ShortcutFile.cpp
               ${qa_fuzz_shell_ui_dir}/src/ShortcutTables.cpp)
target_include_directories(fuzz_shortcut_file PRIVATE ${qa_fuzz_shell_ui_dir}/include)
target_link_libraries(fuzz_shortcut_file PRIVATE qa_shell_core qa_resources winui winbase)
