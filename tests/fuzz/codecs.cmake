# Fuzz targets of this family: qa_add_fuzz(fuzz_<name> <libraries>)
# The codec readers are compiled in from their sources, without the document
# library and its window layer; the decoders come from winacm.
set(qa_codecs_dir ${PROJECT_SOURCE_DIR}/app/document)
set(qa_codecs_sources
  ${qa_codecs_dir}/src/G711.cpp
  ${qa_codecs_dir}/src/G72xDecoders.cpp
  ${qa_codecs_dir}/src/CodecMessages.cpp
  ${qa_codecs_dir}/src/WaveHeaderReaders.cpp
  ${qa_codecs_dir}/src/AcmLookup.cpp
  ${qa_codecs_dir}/src/WaveConvertSupport.cpp
  ${qa_codecs_dir}/src/ConvertAcmWave.cpp
  ${qa_codecs_dir}/src/ConvertG72xWave.cpp
  ${qa_codecs_dir}/src/CompressedWaveConversion.cpp
  ${qa_codecs_dir}/src/G72xWaveReader.cpp
  ${qa_codecs_dir}/src/AcmWaveReader.cpp
)
# Compiled once for the three targets that take them.
add_library(qa_codecs_fuzz_sources OBJECT ${qa_codecs_sources})
target_include_directories(qa_codecs_fuzz_sources PUBLIC ${qa_codecs_dir}/include ${qa_codecs_dir}/src
                                                         ${PROJECT_SOURCE_DIR}/app/resources/include)
target_link_libraries(qa_codecs_fuzz_sources PUBLIC VxWaveCore winacm)
function(qa_add_codecs_fuzz name)
  qa_add_fuzz(${name} qa_codecs_fuzz_sources)
endfunction()

qa_add_codecs_fuzz(fuzz_codec_wave_header)
qa_add_codecs_fuzz(fuzz_codec_convert)
qa_add_codecs_fuzz(fuzz_codec_readers)
qa_add_fuzz(fuzz_acm_decoders winacm)
