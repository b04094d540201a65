// Seeds of diags_move_file_fuzz: move files in the form the sample settings
// ship, with moves, circles, comments and short lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const struct {
        const char* name;
        const char* text;
    } seeds[] = {
        {"sample.txt", "; PWM volume moves\r\nMove,0,0,0\r\nMove,40,40,-20\r\nCircle,40,0,-20,0,0,-20,0,0,1\r\n"
                       "Move,0,0,0\r\n"},
        {"short.txt", "Circle,1,2,3,4,5\nMove,1\n  Move , 2 , 3 , 4 \n"},
        {"other.txt", "Line,1,2,3\n\n,,,\nmove,1,2,3"},
    };
    for (const auto& seed : seeds) {
        std::ofstream file(out / seed.name, std::ios::binary);
        file << seed.text;
    }
    return 0;
}
