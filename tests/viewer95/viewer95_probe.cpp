// A small program that ExecFile and ShortCut start in the tests: it writes its arguments, one
// a line, to the file its first argument names (through a temporary file, so that a reader
// sees the whole list or nothing).
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv) {
    if (argc < 2)
        return 2;
    const std::string target = argv[1], temporary = target + ".part";
    {
        std::ofstream out(temporary);
        for (int i = 2; i < argc; ++i)
            out << argv[i] << '\n';
        if (!out)
            return 1;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : 1;
}
