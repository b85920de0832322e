target_sources(qa_document PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportWorkFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SystemErrorText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportMp3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportOggFlac.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportVideo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportFileFilters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportMediaServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportMedia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PercentProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/AudioFileConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportPcm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ImportDsd.cpp
)
target_link_libraries(qa_document PUBLIC VxMP3 VxOggVorbis VxFLAC qvtExtractAudioFile MediaDecode)
target_include_directories(qa_document PRIVATE ${PROJECT_SOURCE_DIR}/app/resources/include)
