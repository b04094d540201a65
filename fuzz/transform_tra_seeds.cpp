// Seeds of transform_tra_fuzz: text files of one and of several transforms from WriteToTraFile.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

// Writes two lists of transforms, the first with a alone, the second with a and b, through a third
// transform that is given no matrix itself.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    using VUZ::CTransform;
    CTransform writer(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    CTransform a(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    CTransform b(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    a.AddTraMatrix(1.0, -2.0, 0.125);
    b.AddScaMatrix(2.0, 3.0, 4.0);
    // The second matrix of b; its numbers differ widely in digits and size.
    b.AddTraMatrix(0.1234567890123456, 1e-9, 12345.0);
    {
        VUZ::CZPK_ObjectList<CTransform> list;
        // a is a stack object that the second list takes again, so it has to outlive this list.
        list.Add(&a, VUZ::OBJLIST_KEEP);
        writer.WriteToTraFile((std::string(argv[1]) + "/one.tra").c_str(), list);
    }
    {
        VUZ::CZPK_ObjectList<CTransform> list;
        list.Add(&a, VUZ::OBJLIST_KEEP);
        list.Add(&b, VUZ::OBJLIST_KEEP);
        writer.WriteToTraFile((std::string(argv[1]) + "/two.tra").c_str(), list);
    }
    return 0;
}
