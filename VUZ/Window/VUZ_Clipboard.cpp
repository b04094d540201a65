#include "VUZ/Window/VUZ_Clipboard.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/clipboard/clipboard.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

namespace clip = platform::clip;
namespace win = platform::win;

CZPK_String CClipboard::m_vuv_string_id("TavimoreClipboardVUV");

namespace {

std::mutex g_keyLock;
bool g_keyRead = false;
CZPK_String g_key;

// The failed call's box with the system's text; nothing when the platform gave no code.
void Failed(const char* caption)
{
    const uint32_t code = win::GetLastError();
    if (code == 0)
        return;
    char text[512] = {};
    win::FormatMessageA(code, text, sizeof text);
    win::MessageBoxA(nullptr, text, caption, win::MB_OK | win::MB_ICONINFORMATION);
}

// Closes the clipboard on every path once it is open.
struct OpenClipboard {
    bool open = false;
    bool Open()
    {
        open = clip::OpenClipboard(nullptr);
        return open;
    }
    // False when the close failed.
    bool Close()
    {
        if (!open)
            return true;
        open = false;
        return clip::CloseClipboard();
    }
    ~OpenClipboard()
    {
        if (open)
            clip::CloseClipboard();
    }
};

CWMQ_Encryption_Key ClipboardKey()
{
    CWMQ_Encryption_Key key;
    if (!key.SetKey(CClipboard::GetClipboardKey().GetString()))
        Output.Warning("Clipboard key is too long - the default key is used");
    return key;
}

} // namespace

CZPK_String CClipboard::GetClipboardKey()
{
    std::lock_guard<std::mutex> lock(g_keyLock);
    if (!g_keyRead) {
        g_key = ReadIniString(IniKey::ClipboardKey);
        g_keyRead = true;
    }
    return g_key;
}

void CClipboard::Copy(bool cut)
{
    const uint32_t format = clip::RegisterClipboardFormatA(m_vuv_string_id.GetString());
    if (format == 0)
        return Failed("RegisterClipboardFormat() failed");

    CSelectionList selection("This command will copy the selected entity(s).");
    selection.SetMultipleEntityRequest(CSelectionList::RealEntity, "To be copied.", 1, CSelectionList::kNoUpperBound);
    if (!selection.VerifyRequestedEntities())
        return;

    CZPK_Array<char> image;
    {
        CWMQParser writer;
        for (int i = 0; i < selection.GetEntListCount(); ++i)
            writer.PushEnts(selection.Ents(i));
        writer.WriteVUV(image, ClipboardKey());
    }
    const uint32_t n = static_cast<uint32_t>(image.Count());

    clip::HGLOBAL block = clip::GlobalAlloc(clip::GMEM_MOVEABLE, static_cast<size_t>(n) + 4);
    if (!block)
        return Failed("GlobalAlloc() failed");
    auto* bytes = static_cast<unsigned char*>(clip::GlobalLock(block));
    if (!bytes) {
        Failed("GlobalLock() failed");
        clip::GlobalFree(block);
        return;
    }
    for (int b = 0; b < 4; ++b)
        bytes[b] = static_cast<unsigned char>((n >> (8 * b)) & 0xFFu);
    if (n > 0)
        std::memcpy(bytes + 4, image.GetArray(), n);
    clip::GlobalUnlock(block);

    OpenClipboard clipboard;
    if (!clipboard.Open()) {
        Failed("OpenClipboard() failed");
        clip::GlobalFree(block);
        return;
    }
    if (!clip::EmptyClipboard()) {
        Failed("EmptyClipboard() failed");
        clip::GlobalFree(block);
        return;
    }
    if (!clip::SetClipboardData(format, block)) {
        Failed("SetClipboardData() failed");
        clip::GlobalFree(block);
        return;
    }
    if (!clipboard.Close())
        return Failed("CloseClipboard() failed");

    if (cut) {
        selection.Reset();
        CEntityListSelected<CRealEntity> selected;
        for (int i = 0; i < selected.Size(); ++i) {
            detail::EntityAccessGuard lock;
            delete selected[i];
        }
        Output.Redraw();
    }
}

void CClipboard::Paste()
{
    const uint32_t format = clip::RegisterClipboardFormatA(m_vuv_string_id.GetString());
    if (format == 0)
        return Failed("RegisterClipboardFormat() failed");
    OpenClipboard clipboard;
    if (!clipboard.Open())
        return Failed("OpenClipboard() failed");

    if (clip::IsClipboardFormatAvailable(format)) {
        clip::HGLOBAL block = clip::GetClipboardData(format);
        if (!block)
            return Failed("GetClipboardData() failed");
        const auto* bytes = static_cast<const unsigned char*>(clip::GlobalLock(block));
        if (!bytes)
            return Failed("GlobalLock() failed");
        const size_t size = clip::GlobalSize(block);
        uint32_t n = 0;
        if (size >= 4)
            for (int b = 0; b < 4; ++b)
                n |= static_cast<uint32_t>(bytes[b]) << (8 * b);
        // Another program may have written the block: never read past its end.
        const bool valid = size >= 4 && n > 0 && n <= size - 4 && n <= 0x7FFFFFFFu;
        CZPK_Array<char> image;
        if (valid)
            image.Copy(static_cast<int>(n), reinterpret_cast<const char*>(bytes + 4));
        clip::GlobalUnlock(block);
        if (!valid) {
            Output.Warning("Clipboard data is not a valid VUV image");
        } else {
            const CWMQ_Encryption_Key key = ClipboardKey();
            CWMQParser::AddEncyptionKey(key);
            CWMQParser reader;
            if (reader.ReadVUV(image)) {
                reader.UnlockAll();
                Output.Redraw();
            }
        }
    }

    if (clip::IsClipboardFormatAvailable(clip::CF_TEXT)) {
        clip::HGLOBAL block = clip::GetClipboardData(clip::CF_TEXT);
        if (!block)
            return Failed("GetClipboardData() failed");
        const auto* text = static_cast<const char*>(clip::GlobalLock(block));
        if (!text)
            return Failed("GlobalLock() failed");
        const size_t size = clip::GlobalSize(block);
        const void* end = std::memchr(text, '\0', size);
        const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
        Window.GetCommandWindow().AppendInputLine(CZPK_String(text, static_cast<int>(length)));
        clip::GlobalUnlock(block);
    }
    if (!clipboard.Close())
        Failed("CloseClipboard() failed");
}

} // namespace VUZ
