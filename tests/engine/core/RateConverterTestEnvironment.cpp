// Every engine test runs the built-in rate converter, whether or not the
// outside module was built beside the library. The loader tests opt back in
// inside their own child processes.
#include <cstdlib>

namespace {

struct BuiltInConverterOnly {
    BuiltInConverterOnly() { setenv("QA_NO_FORMATCONV5", "1", 1); }
} builtInConverterOnly;

}  // namespace
