# Fuzz targets of the DSD container readers, one per container kind (the same
# source behind each kind's magic): the codec library's information and tag
# readers, and the engine's renderer; and the tag reader.
function(qa_add_dsd_fuzz target source magic library)
  qa_fuzz_target(${target} ${source})
  target_compile_definitions(${target} PRIVATE "QA_DSD_MAGIC=\"${magic}\"")
  target_link_libraries(${target} PRIVATE ${library})
endfunction()

foreach(kind_magic "dsf;DSD " "dsdiff;FRM8" "wsd;1bit")
  list(GET kind_magic 0 kind)
  list(GET kind_magic 1 magic)
  qa_add_dsd_fuzz(fuzz_${kind}_reader fuzz_dsd_container.cpp "${magic}" VxDSD)
  qa_add_dsd_fuzz(fuzz_${kind}_renderer fuzz_dsd_renderer.cpp "${magic}" VxWaveCore)
endforeach()
qa_add_fuzz(fuzz_dsd_id3v2 VxDSD)
target_include_directories(fuzz_dsd_id3v2 PRIVATE ${PROJECT_SOURCE_DIR}/dsd/src)
