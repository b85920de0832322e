# Fuzz targets of the CD writer library: the cue text compiler and the readers of drive answers.
foreach(name fuzz_cue_text fuzz_full_toc fuzz_drive_answers)
  qa_add_fuzz(${name} VxCDR)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cdwriter/src)
endforeach()
