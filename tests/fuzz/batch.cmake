# Fuzz targets of batch processing: the batch file and the line files it is
# read through, compiled in from their sources.
set(qa_fuzz_dialogs_dir ${PROJECT_SOURCE_DIR}/app/dialogs)
qa_add_fuzz(fuzz_batch_file qa_shell_core)
target_sources(fuzz_batch_file PRIVATE ${qa_fuzz_dialogs_dir}/src/BatchFile.cpp)
target_include_directories(fuzz_batch_file PRIVATE ${qa_fuzz_dialogs_dir}/include)
qa_add_fuzz(fuzz_line_file qa_shell_core)
