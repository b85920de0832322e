# The batch run converting a folder of wave files to MP3 beside the lame
# command line over the same files.
add_executable(batch_convert_bench batch_convert_bench.cpp)
target_link_libraries(batch_convert_bench PRIVATE qa_dialogs qa_resources benchmark::benchmark)
