target_sources(VxWaveCore_tests PRIVATE
  RateConverterCommandTests.cpp
  RateConverterLoaderTests.cpp
  RateConverterSignalTests.cpp
  RateConverterTestEnvironment.cpp
  RateCountTests.cpp
  RateDotTests.cpp
  RatePolyphaseTests.cpp
)
# The vector kernels are an internal helper of the library, checked one by one.
set_source_files_properties(RateDotTests.cpp RatePolyphaseTests.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/engine/core/src)
# The loader tests need the outside module built beside the library.
add_dependencies(VxWaveCore_tests VxFormatConv5)
target_compile_definitions(VxWaveCore_tests PRIVATE QA_FORMATCONV5_PATH="$<TARGET_FILE:VxFormatConv5>")
target_link_libraries(VxWaveCore_tests PRIVATE GTest::gmock ${CMAKE_DL_LIBS})
