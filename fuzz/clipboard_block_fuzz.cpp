// The clipboard paste on a block of the library's clipboard format written by any program: a
// 32-bit count, then the container image it claims to hold.
// Promise: no crash or hang; the paste holds at most 16 times the block plus 64 KiB.
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Clipboard.h"
#include "fuzz/fuzz_support.h"
#include "platform/clipboard/clipboard.h"

#include <cstdint>
#include <cstring>

namespace clip = platform::clip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vuz_fuzz::Quiet();
    // The first paste of a process reads the clipboard key, loads the key store and starts the
    // cipher library (about 240 KB of its tables) to record the key: once, whatever the block
    // holds, so it is not metered against a block.
    static const bool warm = [] {
        VUZ::CWMQ_Encryption_Key key;
        key.SetKey(VUZ::CClipboard::GetClipboardKey().GetString());
        VUZ::CWMQParser::AddEncyptionKey(key);
        return true;
    }();
    (void)warm;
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
        vuz_fuzz::Budget budget(size, 16, vuz_fuzz::Budget::kContainerAllowance);
        vuz_fuzz::Refused([] { VUZ::CClipboard::Paste(); });
    }
    VUZ::CEntityListAll<VUZ::CRealEntity> made;
    for (int i = 0; i < made.Size(); ++i)
        delete made[i];
    return 0;
}
