# The ASF header reader of the media layer, and each decoder of the picture kit.
qa_add_fuzz(fuzz_asf_header mediaplatform)

foreach(kind_format "bmp;1" "gif;2" "jpeg;3" "png;4" "tiff;6")
  list(GET kind_format 0 kind)
  list(GET kind_format 1 format)
  qa_fuzz_target(fuzz_${kind}_picture fuzz_picture_decoder.cpp)
  target_compile_definitions(fuzz_${kind}_picture PRIVATE QA_PICTURE_FORMAT=${format})
  target_link_libraries(fuzz_${kind}_picture PRIVATE imagekit)
endforeach()
