// The data-pack thread: on code 0 it writes "SupportData.txt", copies the files that the ini
// sections "Data Pack Mac", "Data Pack System" and "Data Pack Styli" name into the results
// folder, and zips that folder into "Data.zip". It tells the page with WM_APP posts: 0 the
// bar's position, 1 the expected seconds, 2 a PromptRequest with the path in hand (waited for),
// 3 the end (1 packed, 0 failed).
//
// Every file that is not packed (missing, not copied, unreadable, a copy that would land
// outside the results folder, a link that leads out of its folder) gets the log entry
// "Data Pack" / "Not packed: " + path; the pack still ends with code 3 and 1. A serial number or
// stylus name that is not one name of a folder is refused before anything is copied from it:
// "Not packed: " + its path + " (invalid parameter)". Archive entries are named by the packed
// folder's own name and the file's ("MobrelDiagsResults/Log.txt"). The record is written only
// at the end, before code 3.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "MobrelDiags/CustData.h"
#include "MobrelDiags/Threads/MessageThread.h"
#include "platform/win/win_window.h"

class CThreadFilePack : public MessageThread {
public:
    CThreadFilePack();
    ~CThreadFilePack() override;

    // While the thread is still suspended.
    void SetTarget(platform::win::HWND page, CCustData* record);
    // No further paths go to the page; the pack itself goes on to its end.
    void RequestStop() { m_stop = true; }
    // The page's stop, on the page's thread: quit, then serve the page's messages (the thread
    // may be waiting for an acknowledgement) until the thread has ended, and join it.
    void StopFromPage();

    void WriteSupportData();
    void CopyPackFiles();
    // False when the archive could not be written.
    bool ZipResults();

protected:
    void OnMessage(uintptr_t code, intptr_t payload) override;

private:
    void PostPage(uintptr_t code, intptr_t payload);
    // Shows the path on the page and waits for its acknowledgement.
    void ShowPath(const std::string& path);
    void NotPacked(const std::string& path);
    // A name from outside that is not one part of a path.
    void Refused(const std::string& path);
    // Copies source to the results folder's relative name, replacing an old copy.
    void CopyToResults(const std::string& source, const std::string& name);
    void CopyList(const char* section, const std::string& fromFolder);
    void CopyStyli(const std::string& machineFolder);
    void AddFolderToArchive(class ZipSink& sink, const std::string& folder, const char* skip);

    platform::win::HWND m_page = nullptr;
    CCustData* m_record = nullptr;
    std::atomic<bool> m_stop{false};
};

// The names of a "File 1", "File 2", ... list, up to the first key that is absent or empty.
std::vector<std::string> ReadFileList(const char* section, const std::string& iniPath);
// The creation time of a file (its birth time where the file system keeps one, else its
// modification time); 0 when it cannot be read.
int64_t FileCreationTime(const std::string& path);
