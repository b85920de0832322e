# The bridge's dispatcher replies and event lists as the host reads them.
qa_fuzz_target(fuzz_bridge_replies fuzz_bridge_replies.cpp)
target_link_libraries(fuzz_bridge_replies PRIVATE bridge_protocol)

# The bridge's own bank and program file readers.
qa_fuzz_target(fuzz_bridge_files fuzz_bridge_files.cpp)
target_link_libraries(fuzz_bridge_files PRIVATE bridge_editor)
