/*
 * Logs import requests in one process-wide, mutex-guarded record and manages import objects that
 * delete themselves. The dialog form hands each chosen file to the recording form, which logs the
 * call and may then destroy the object or park it until ReleaseHeld. Live counts are atomics, read
 * without the log's lock.
 */
#include "VUZ/Commands/GUI_Handlers/Import.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

namespace {

struct ImportLog {
    std::mutex lock;
    std::vector<CImport::sCall> calls;
    std::vector<CImport*> held;
    bool hold = false;
};

ImportLog& Log()
{
    static ImportLog* log = new ImportLog; // outlives every import object
    return *log;
}

std::atomic<int> g_live{0};
std::atomic<int> g_liveDeleteWhenDone{0};

} // namespace

CImport::CImport()
{
    ++g_live;
}

CImport::~CImport()
{
    if (m_bDeleteWhenDone)
        --g_liveDeleteWhenDone;
    --g_live;
}

void CImport::Import(const char* file, bool deleteWhenDone)
{
    ImportLog& log = Log();
    std::unique_lock<std::mutex> lock(log.lock);
    // The logged pointer only identifies the object and can outlive it; a null file is logged as
    // an empty string.
    log.calls.push_back(sCall{this, file ? file : "", deleteWhenDone});
    // A repeated request on a parked object is logged but stops here, so it is counted and parked
    // once.
    if (!deleteWhenDone || m_bDeleteWhenDone)
        return;
    m_bDeleteWhenDone = true;
    ++g_liveDeleteWhenDone;
    if (log.hold) {
        log.held.push_back(this);
        return;
    }
    lock.unlock();
    // The object must come from new, and the caller must not touch it afterwards.
    delete this;
}

void CImport::Import()
{
    CZPK_Array<CZPK_String> files;
    if (!Input.InputFileDlg(CZPK_String("Import"), CZPK_String(""), CZPK_String("All known file types|*.*||"), &files))
        return;
    for (int i = 0; i < files.Count(); ++i)
        Import(files[i].GetString(), false);
}

std::vector<CImport::sCall> CImport::GetCalls()
{
    std::lock_guard<std::mutex> lock(Log().lock);
    return Log().calls;
}

void CImport::ClearCalls()
{
    std::lock_guard<std::mutex> lock(Log().lock);
    Log().calls.clear();
}

int CImport::LiveCount()
{
    return g_live.load();
}

int CImport::LiveDeleteWhenDoneCount()
{
    return g_liveDeleteWhenDone.load();
}

void CImport::HoldDeleteWhenDone(bool hold)
{
    std::lock_guard<std::mutex> lock(Log().lock);
    // Lifting the hold leaves parked objects waiting for ReleaseHeld.
    Log().hold = hold;
}

void CImport::ReleaseHeld()
{
    std::vector<CImport*> held;
    {
        std::lock_guard<std::mutex> lock(Log().lock);
        held.swap(Log().held);
    }
    for (CImport* object : held)
        delete object;
}

} // namespace VUZ
