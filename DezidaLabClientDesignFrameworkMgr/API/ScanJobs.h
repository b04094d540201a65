// The background work of the scanning stage as the stage asks for it: a unit's job (saving its
// finished scan to the scan file, which then builds the unit's surface), the load job of stored
// surfaces, and stopping them. This form runs nothing: it records every request in order and
// counts a job as existing from its start until it is stopped or reported finished, so that the
// stage's rules about pending work can be followed; the stage's real jobs replace it. Thread-safe:
// the stage asks from the interface thread and from the controller's.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Dezida::LabClient::API {

class DEZIDA_API ScanJobs {
public:
    // What was asked: "StartSave" (unit, scan file), "StartLoad", "StopUnit" (unit), "StopAll".
    struct Entry {
        std::string what;
        int unit = -1;
        std::string path;
        bool operator==(const Entry&) const = default;
    };

    virtual ~ScanJobs() = default;

    virtual void StartSave(int unit, const std::string& scanFile);
    virtual void StartLoad();
    virtual void StopUnit(int unit);
    // Every unit's job, then the load job.
    virtual void StopAll();
    virtual bool HasUnitJob(int unit) const;
    virtual bool HasLoadJob() const;
    virtual bool AnyJob() const;

    std::vector<Entry> Log() const;
    // The unit's job (-1: the load job) has ended of itself.
    void Finish(int unit);

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_log;
    std::set<int> m_units;
    bool m_load = false;
};

} // namespace Dezida::LabClient::API
