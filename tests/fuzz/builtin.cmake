# The built-in effects' preset readers, over a three-parameter effect.
foreach(name fuzz_xml_preset fuzz_legacy_preset)
  qa_fuzz_target(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE qa_builtin_framework)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/builtin/framework)
endforeach()
