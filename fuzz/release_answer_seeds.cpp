// Seeds of the release-answer target: answers that count, and ones of the wrong length or form.
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const char* const answers[] = {"1.4b", "2.0.1234", "1.4", "1.4b567890", "14.b", ""};
    int i = 0;
    for (const char* a : answers) {
        const std::string path = std::string(argv[1]) + "/answer_" + std::to_string(i++);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fputs(a, f);
            std::fclose(f);
        }
    }
    return 0;
}
