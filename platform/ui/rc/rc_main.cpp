// winui_rc: compiles a resource script into C++ source.
//   winui_rc <script.rc> <output.cpp> [<depfile>]
#include "RcCompiler.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: winui_rc <script.rc> <output.cpp> [<depfile>]\n");
        return 2;
    }
    rc::Script script;
    const rc::Result r = rc::ParseFile(argv[1], script);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << rc::WriteCpp(script, argv[1]);
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    if (argc == 4) {
        std::ofstream dep(argv[3], std::ios::trunc);
        dep << argv[2] << ":";
        for (const std::string& d : script.dependencies)
            dep << " \\\n  " << d;
        dep << "\n";
        if (!dep.flush()) {
            std::fprintf(stderr, "%s: cannot write\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
