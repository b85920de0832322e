target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/MediaServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/FileKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/HeaderProblem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AudioFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AudioFileWriters.cpp
)
target_link_libraries(qa_document PUBLIC VxMP3 VxOggVorbis)
