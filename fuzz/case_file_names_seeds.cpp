// Seed names for the case file class fuzz target: a name of every class, unreadable numbers and
// names of other programs.
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const char* names[] = {"MarginLine_11.asd", "_MarginLine_3.asd", "Coping_14.vuv",          "Coping_old.vuv",
                           "Pontic_12.vuv",     "Connector_11.vuv",  "gen_wax_surface_13.vuv", "Abutment_6.vuv",
                           "Centre_7.dat",      "Centre_.dat",       "~$MarginLine_11.asd",    "~$notes.txt",
                           "Bridge.vuv",        "Coping_-3.vuv",     "Coping_99999999999.vuv", "Coping_1.2.vuv"};
    int i = 0;
    for (const char* name : names)
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(i++), std::ios::binary) << name;
    return 0;
}
