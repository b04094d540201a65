// Seeds of answers_file_fuzz: answers as the host's and the diagnostics' tests write them.
#include "fuzz_core.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    vuz_fuzz::WriteSeed(argv[1], "boxes", "OK\nCancel\nYes\nNo\n");
    vuz_fuzz::WriteSeed(argv[1], "crlf", "Yes\r\nNo\r\n");
    vuz_fuzz::WriteSeed(argv[1], "fields", "Text 1001 Jo Bloggs\nText 1002 Lab\nOK\n");
    vuz_fuzz::WriteSeed(argv[1], "paths", "/tmp/a.stl\t/tmp/b.stl\n");
    vuz_fuzz::WriteSeed(argv[1], "empty", "");
    vuz_fuzz::WriteSeed(argv[1], "no_end", "OK");
    return 0;
}
