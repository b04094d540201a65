// The library's instantiations of the array family, and the checksum and dump entries of
// CZPK_Array_Base<T>.
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ::detail {

sMD5CheckSumValue ArrayCRC(const void* data, std::size_t bytes)
{
    CMD5CheckSum sum;
    const char* p = static_cast<const char*>(data);
    // The live elements are contiguous: their records go in with one Append (pieces of at most
    // 1 GiB), the same message as one Append per element, without the per-element buffer growth.
    while (bytes > 0) {
        const std::size_t piece = bytes < (std::size_t(1) << 30) ? bytes : (std::size_t(1) << 30);
        sum.Append(p, static_cast<int>(piece));
        p += piece;
        bytes -= piece;
    }
    return sum.CalculateCheckSum();
}

void ArrayDebugOut(int size, int capacity)
{
    Output.DebugOut("Number of elements in array: %d", size);
    Output.DebugOut("Number of elements allocated in memory: %d", capacity);
}

} // namespace VUZ::detail

#define VUZ_INSTANTIATE_ARRAY(T)            \
    template class VUZ::CZPK_Array_Base<T>; \
    template class VUZ::CZPK_Array<T>;

VUZ_INSTANTIATE_ARRAY(char)
VUZ_INSTANTIATE_ARRAY(unsigned char)
VUZ_INSTANTIATE_ARRAY(short)
VUZ_INSTANTIATE_ARRAY(unsigned short)
VUZ_INSTANTIATE_ARRAY(int)
VUZ_INSTANTIATE_ARRAY(unsigned int)
VUZ_INSTANTIATE_ARRAY(long)
VUZ_INSTANTIATE_ARRAY(unsigned long)
VUZ_INSTANTIATE_ARRAY(float)
VUZ_INSTANTIATE_ARRAY(double)
VUZ_INSTANTIATE_ARRAY(bool)
VUZ_INSTANTIATE_ARRAY(void*)
VUZ_INSTANTIATE_ARRAY(VUZ::CZPK_String)
