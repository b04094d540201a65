// The clipboard paste on a block of the library's clipboard format written by any program: a
// 32-bit count, then the container image it claims to hold.
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Utils/VUZ_Clipboard.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "fuzz/fuzz_support.h"
#include "platform/clipboard/clipboard.h"

#include <cstdint>
#include <cstring>

namespace clip = platform::clip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vuz_fuzz::Quiet();
    if (size > (1u << 24))
        return 0;
    const uint32_t format = clip::RegisterClipboardFormatA(VUZ::CClipboard::m_vuv_string_id.GetString());
    vuz_fuzz::Require(clip::OpenClipboard(nullptr), "the clipboard opens");
    clip::EmptyClipboard();
    clip::HGLOBAL block = clip::GlobalAlloc(clip::GMEM_MOVEABLE, size);
    if (size > 0)
        std::memcpy(clip::GlobalLock(block), data, size);
    clip::GlobalUnlock(block);
    clip::SetClipboardData(format, block);
    clip::CloseClipboard();
    {
        vuz_fuzz::Budget budget(size);
        vuz_fuzz::Refused([] { VUZ::CClipboard::Paste(); });
    }
    VUZ::CEntityListAll<VUZ::CRealEntity> made;
    for (int i = 0; i < made.Size(); ++i)
        delete made[i];
    return 0;
}
