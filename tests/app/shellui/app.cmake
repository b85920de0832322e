target_sources(qa_shell_ui_tests PRIVATE
  app_startup_test.cpp
  app_recent_files_test.cpp
  app_shutdown_test.cpp
  app_second_instance_test.cpp
  app_screenshot_test.cpp
  performance_values_test.cpp
)
# The second-instance test starts the program itself.
add_dependencies(qa_shell_ui_tests QuorlenAce)
target_compile_definitions(qa_shell_ui_tests PRIVATE QA_PROGRAM_PATH="$<TARGET_FILE:QuorlenAce>")

add_test(NAME QuorlenAce_xvfb_start_quit
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_xvfb_start_quit.sh $<TARGET_FILE:QuorlenAce>)
set_tests_properties(QuorlenAce_xvfb_start_quit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 150)
