# Fuzz targets of this family: qa_add_fuzz(fuzz_<name> <libraries>)
# The peak-file reader needs only the base layer.
qa_add_fuzz(fuzz_peak_file)
target_sources(fuzz_peak_file PRIVATE
  ${PROJECT_SOURCE_DIR}/app/document/src/PeakFormat.cpp
  ${PROJECT_SOURCE_DIR}/app/document/src/PeakFileReader.cpp
)
target_include_directories(fuzz_peak_file PRIVATE ${PROJECT_SOURCE_DIR}/app/document/include)
