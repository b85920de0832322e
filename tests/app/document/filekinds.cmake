target_sources(qa_document_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_kinds_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damaged_wave_header_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamagedWaveBytes.h
  ${CMAKE_CURRENT_LIST_DIR}/audio_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_file_writers_test.cpp
)
