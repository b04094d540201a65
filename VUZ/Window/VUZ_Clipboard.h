// Copies the selected entities to the clipboard as a container image and pastes them back, in
// this instance or another; a paste also takes plain text into the command window's input line.
// Block under the registered format: a 32-bit little-endian byte count n, then n image bytes.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CClipboard {
public:
    // The clipboard format's name.
    static CZPK_String m_vuv_string_id;

    static void Copy(bool cut);
    static void Cut() { Copy(true); }
    static void Paste();

    // The key images are written with: [Application] ClipboardKey, read at the first copy or paste.
    static CZPK_String GetClipboardKey();
};

} // namespace VUZ
