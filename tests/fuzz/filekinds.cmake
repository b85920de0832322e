# Fuzz targets of this family: qa_add_fuzz(fuzz_<name> <libraries>)
# Detection and its header readers are compiled in from their sources,
# without the document library and its window layer.
set(qa_kinds_dir ${PROJECT_SOURCE_DIR}/app/document)
qa_add_fuzz(fuzz_file_kinds VxMP3 VxOggVorbis VxDSD)
target_sources(fuzz_file_kinds PRIVATE
  ${qa_kinds_dir}/src/FileKinds.cpp
  ${qa_kinds_dir}/src/HeaderProblem.cpp
  ${qa_kinds_dir}/src/MediaServices.cpp
  ${qa_kinds_dir}/src/WaveHeaderReaders.cpp
  ${qa_kinds_dir}/src/CodecMessages.cpp
)
target_include_directories(fuzz_file_kinds PRIVATE ${qa_kinds_dir}/include ${qa_kinds_dir}/src
                                                   ${PROJECT_SOURCE_DIR}/app/resources/include)
