// View files: records of 234 bytes, each the magic "didedizoz" with its zero byte, then the
// zoom, the pan, four reserved bytes, a copy of the first matrix element, the two quaternions
// and the matrix, all little-endian.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/file/file_read.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"
#include "platform/file/file_write.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "view records are stored in the host's order");

namespace VUZ {

namespace {

const char kMagic[10] = "didedizoz";

template <class T>
void Put(unsigned char* record, int offset, T value)
{
    std::memcpy(record + offset, &value, sizeof(T));
}

template <class T>
T Take(const unsigned char* record, int offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof(T));
    return value;
}

} // namespace

void CViewport_Orientation::Export(const char* file, bool append)
{
    if (!Viewport.ViewportExists())
        return;
    if (platform::win::GetKeyState(platform::win::VK_CONTROL) < 0) {
        CZPK_Input::MsgBoxOk("Entity manipulation mode not supported.", "Note");
        return;
    }
    if (!append)
        CZPK_Output::FileTruncate(file);

    const CViewport_Orientation v(*this); // one view, whatever changes meanwhile
    unsigned char record[kViewRecordSize] = {};
    std::memcpy(record, kMagic, 10);
    Put<double>(record, 10, v.m_Zoom.Get());
    Put<float>(record, 18, v.m_Pan.x);
    Put<float>(record, 22, v.m_Pan.y);
    Put<float>(record, 26, v.m_Pan.z);
    Put<double>(record, 34, v.m_Matrix.m[0][0]);
    for (int i = 0; i < 4; ++i) {
        Put<double>(record, 42 + 8 * i, v.m_Rotation.GetArray()[i]);
        Put<double>(record, 74 + 8 * i, v.m_Second.GetArray()[i]);
    }
    for (int i = 0; i < 16; ++i)
        Put<double>(record, 106 + 8 * i, v.m_Matrix.m[i / 4][i % 4]);

    // Appended in one write; a views file that is a link is refused.
    platform::file::AppendText(file, std::string(reinterpret_cast<const char*>(record), kViewRecordSize));
}

void CViewport_Orientation::ReadRecord(const unsigned char* record)
{
    // Built aside and published whole: a frame never sees half a record.
    CViewport_Orientation view(*this);
    view.m_Zoom.SetRaw(Take<double>(record, 10));
    view.m_Pan = CPoint3f(Take<float>(record, 18), Take<float>(record, 22), Take<float>(record, 26));
    for (int i = 0; i < 4; ++i) {
        view.m_Rotation.GetArray()[i] = Take<double>(record, 42 + 8 * i);
        view.m_Second.GetArray()[i] = Take<double>(record, 74 + 8 * i);
    }
    for (int i = 0; i < 16; ++i)
        view.m_Matrix.m[i / 4][i % 4] = Take<double>(record, 106 + 8 * i);
    *this = view;
}

void CViewport_Orientation::Import(const char* file)
{
    // A regular file only: on a FIFO or /dev/zero the loop below would wait or read for ever. A
    // missing file loads nothing, as before, without a word.
    std::string why;
    if (!file || !platform::file::IsRegularFile(file, &why)) {
        std::error_code ec;
        if (file && std::filesystem::exists(file, ec))
            Output.Warning("Invalid view file: %s", why.c_str());
        return;
    }
    std::ifstream in(file, std::ios::binary);
    unsigned char record[kViewRecordSize];
    while (in.good()) {
        if (!in.read(reinterpret_cast<char*>(record), 10))
            break;
        if (std::memcmp(record, kMagic, 10) != 0) {
            Output.Warning("Invalid view file");
            continue;
        }
        // A record cut short loads nothing: the last whole one stays in force.
        if (!in.read(reinterpret_cast<char*>(record) + 10, kViewRecordSize - 10))
            break;
        SaveCurrentView();
        ReadRecord(record);
        Viewport.ForceRedraw();
    }
}

void CViewport_Orientation::ScriptedImport(const char* file)
{
    CViewport_State& state = Viewport.GetState();
    state.set_record_view_count(state.get_record_view_count() + 1);
    Import(file);
}

} // namespace VUZ
