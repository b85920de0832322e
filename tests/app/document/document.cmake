target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocumentFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/markers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segment_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/automation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationStreamBytes.h
)
# The engine-written source files are shared with the cache's tests.
target_include_directories(qa_document_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/playback)
