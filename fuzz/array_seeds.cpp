// Seeds of array_fuzz: the binary form of small arrays of each element type, from Export.
#include "fuzz_support.h"

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <sstream>

namespace {

// Builds an array of n elements, exports it behind a type byte and saves the result as one seed.
// The byte matches the fuzz target, which takes its first byte as the element type and imports the
// rest. Seven ints hold 0, 1, 2, 1, 4, 1, 6.
template <class T>
void Seed(const char* folder, int type, int n)
{
    VUZ::CZPK_Array<T> a;
    for (int i = 0; i < n; ++i)
        a.PushBack(static_cast<T>(i % 2 == 0 ? i : 1), 1);
    std::ostringstream out;
    out.put(static_cast<char>(type));
    a.Export(out);
    vuz_fuzz::WriteSeed(folder, "type" + std::to_string(type) + "_" + std::to_string(n), out.str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    for (int n : {1, 7}) {
        // These numbers must match the cases of the target's switch, where 8 falls to the default.
        Seed<char>(argv[1], 0, n);
        Seed<unsigned char>(argv[1], 1, n);
        Seed<short>(argv[1], 2, n);
        Seed<int>(argv[1], 3, n);
        Seed<long>(argv[1], 4, n);
        Seed<float>(argv[1], 5, n);
        Seed<double>(argv[1], 6, n);
        Seed<bool>(argv[1], 7, n);
        Seed<unsigned int>(argv[1], 8, n);
    }
    return 0;
}
