# Recording buffer, file conversion and merging.
target_sources(VxWaveCore_tests PRIVATE
  RecordingBufferTests.cpp
  DsdPreviewTests.cpp
  FileConversionTests.cpp
  FileMergeTests.cpp
  FileConversionPeerTests.cpp
)
# The preview wait is an internal helper of the library.
set_source_files_properties(DsdPreviewTests.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/engine/core/src)
