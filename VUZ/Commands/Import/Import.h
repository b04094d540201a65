// The File > Import command: a name ending in "csf" is a command script, run on a thread of its
// own (or in place when a script already runs); any other name goes to the model-file readers'
// table (ReadModelFile) and the view is fitted to what it read. It is also the importer behind
// the application's one door for a file (ImportFile). Every live object is in the class list of
// import objects; whether an import runs is the door's count (FileImportsUnderWay), not whether
// an object lives: the menu keeps its importer after its import has ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/System/VUZ_FileDoor.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CImport;
VUZ_EXTERN_CLASS_LIST(CImport);

class VUZ_API CImport : public CAbstractEntity, public CParallelLinkListElement<CImport> {
public:
    // Unlocked at once.
    CImport();
    ~CImport() override;
    CImport(const CImport&) = delete;
    CImport& operator=(const CImport&) = delete;

    // The File menu's import: the open dialog, then each chosen name (queued for recording).
    void Import();
    // One file, or a script, on this object, which its caller keeps: the menu's road for one
    // chosen name, without the dialog and unqueued. No job unless a script of its own runs.
    void Import(const std::string& name);
    // The importer behind the file door: one file, or a script, on an object of its own that is
    // gone when the import ends, or that its script thread owns and deletes after the script. A
    // dropped file is no job, so a failure is said as the import says it elsewhere and stops
    // nothing; a hand-over is dropped while an import runs. Installed at load.
    static bool ImportAtDoor(const std::string& name, EFileDoor door);

    // Runs the script named in the file name field, relative to the working folder.
    void ParseCommandFile();
    // The script thread: runs the object's script, deletes the object when a door handed it
    // over, clears the script-running flag. Nothing that fails inside leaves it.
    static void ScriptThreadProc(CImport* import);

    const std::string& GetFileName() const { return m_FileName; }
    const std::string& GetFolder() const { return m_Folder; }
    bool IsPaused() const { return m_bPaused.load(); }
    bool IsStopped() const { return m_bStop.load(); }
    bool IsDeleteWhenDone() const { return m_bDeleteWhenDone.load(); }
    bool HasScriptThread() const { return m_bScriptThread.load(); }
    // Ends the object's script before its next line (a paused one too).
    void Stop() { m_bStop.store(true); }

    // Live import objects, and those of them that a door made (gone when their import ends).
    static int LiveCount();
    static int LiveDeleteWhenDoneCount();
    // Stops the script of every live import object (the application's end).
    static void StopAll();

    // A job (a file named at start-up or handed over, a script and the files it imports) stops
    // at its first failed import; set from then on, so that its host runs nothing more of it.
    static bool JobStopped();
    // Stops the job as a failed import does (a script that ran out of memory); allocates nothing.
    static void StopJob() noexcept;
    // True for a file a job of this run has read (or tried to): no output may replace it.
    static bool IsRunInput(const std::string& name);
    // Nobody is there to resume a paused script (a batch run): "Pause" is refused.
    static void SetUnattended(bool unattended);
    static bool IsUnattended();
    // Scripts nest at most this deep, one running the next in place.
    static constexpr int kMaxScriptDepth = 16;

private:
    // What the import does once the reader is done: fit the view and end; end without a fit
    // (nothing was read); nothing more (a script ran in place, or its thread has the object).
    // Failed: nothing was read, said (with why) and, in a job, the job stopped.
    enum class EAfterRead { Zoom, NoZoom, Handed, Failed };
    // Deletes under the entity-access lock: the class list is walked under it.
    struct SDelete {
        void operator()(CImport* import) const;
    };
    // False when nothing was imported; in a job the failure has then stopped the job. With
    // deleteWhenDone a door owns the object; *toThread is set when a script thread took it.
    bool ImportOne(std::string name, bool deleteWhenDone, bool queueForRecording, bool* toThread = nullptr);
    // A file named at start-up or handed over, or imported by a script, is part of a job.
    bool InJob(bool deleteWhenDone) const { return (deleteWhenDone && !m_bDropped) || m_iScriptDepth.load() > 0; }
    // The reader of the extension's table row; why says what went wrong when it fails.
    EAfterRead ReadByExtension(const std::string& name, const std::string& extension, bool deleteWhenDone,
                               std::string* why, bool* toThread);
    // A failed import, said once: in a job as the one line that stops it, else as text says it.
    void ImportFailed(const std::string& name, const std::string& why, const std::string& text, bool job);
    // False, with the failure said, for a script that would import itself or nest too deep.
    bool MayRunInPlace(const std::string& name);
    void RunScriptInPlace(const std::string& name);
    void RunScriptLines();
    // The keyword needs more words than its line has: said with the line, and the script stops.
    bool ShortLine(const std::vector<std::string>& words, std::size_t needed, const char* what,
                   const std::string& script, int line);

    std::string m_FileName;
    std::string m_Folder;
    std::atomic<bool> m_bScriptThread{false};
    std::atomic<bool> m_bPaused{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDeleteWhenDone{false};
    // Scripts running on this object (one, or more while one runs another in place).
    std::atomic<int> m_iScriptDepth{0};
    bool m_bDropped = false;
    // The scripts running on this object, outermost first, as full names.
    std::vector<std::string> m_ScriptChain;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CImport, "class VUZ::CImport")
