# The delay and modulation plug-ins: chunks and default bank files fed to
# each of the four through the scripted host.
qa_fuzz_target(fuzz_delay_plugins fuzz_delay_plugins.cpp)
target_link_libraries(fuzz_delay_plugins PRIVATE moddelay_effect dualdelay_effect tapdelay_effect chorus_effect
                      vst2_test_host)
