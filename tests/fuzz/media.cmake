# The ASF header reader of the media layer.
qa_add_fuzz(fuzz_asf_header mediaplatform)
