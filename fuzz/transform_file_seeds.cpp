// Seeds of transform_file_fuzz: transformation files of 0, 1 and 3 records from WriteToFile.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

#include <fstream>
#include <sstream>

// Builds a fresh transform for each record count and writes it to a file named after that count.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    for (int n : {0, 1, 3}) {
        VUZ::CTransform t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTransform>*>(nullptr));
        // For n = 3 the translations are (0, 0, -1.5), (1, 2, -1.5) and (2, 4, -1.5).
        for (int i = 0; i < n; ++i)
            t.AddTraMatrix(i, 2.0 * i, -1.5);
        const std::string path = std::string(argv[1]) + "/records" + std::to_string(n);
        t.WriteToFile(path.c_str());
    }
    return 0;
}
