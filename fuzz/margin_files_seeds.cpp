// Seed names for the margin-line clean-up fuzz target: copies of both lines and near misses.
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const char* names[] = {"~$MarginLine_11.asd", "~$_MarginLine_3.asd", "~$MarginLine_.asd",    "~$MarginLine_1a.asd",
                           "~$notes.txt",         "MarginLine_11.asd",   "~$_MarginLine_11.asdx"};
    int i = 0;
    for (const char* name : names)
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(i++), std::ios::binary) << name;
    return 0;
}
