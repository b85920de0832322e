# 32-bit x86 builds for the bridge process and the plug-ins it runs. SSE
# arithmetic keeps their floating-point results those of the 64-bit builds;
# the sanitizers are left out, their 32-bit runtimes do not run under the
# user-mode emulator the tests start the bridge with.
function(qa_build_32bit target)
  target_compile_options(${target} PRIVATE -m32 -msse2 -mfpmath=sse -fno-sanitize=all)
  target_link_options(${target} PRIVATE -m32 -fno-sanitize=all)
endfunction()
