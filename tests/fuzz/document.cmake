# Fuzz targets of this family: qa_add_fuzz(fuzz_<name> <libraries>)
# The chunk parsers are compiled in from their sources, without the document
# library and its window layer.
set(qa_chunk_dir ${PROJECT_SOURCE_DIR}/app/document)
function(qa_add_chunk_fuzz name)
  qa_add_fuzz(${name})
  target_sources(${name} PRIVATE ${qa_chunk_dir}/src/ChunkText.cpp ${ARGN})
  target_include_directories(${name} PRIVATE ${qa_chunk_dir}/include ${qa_chunk_dir}/src)
endfunction()

qa_add_chunk_fuzz(fuzz_qwem_chunk ${qa_chunk_dir}/src/MarkerChunk.cpp ${qa_chunk_dir}/src/Markers.cpp
                  ${qa_chunk_dir}/src/MarkerImageRef.cpp)
qa_add_chunk_fuzz(fuzz_qwep_chunk ${qa_chunk_dir}/src/ViewStateChunk.cpp)
qa_add_chunk_fuzz(fuzz_acid_chunk ${qa_chunk_dir}/src/AcidInfo.cpp)
qa_add_chunk_fuzz(fuzz_info_list_chunk ${qa_chunk_dir}/src/InfoListChunk.cpp)
