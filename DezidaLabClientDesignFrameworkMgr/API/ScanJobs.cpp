#include "DezidaLabClientDesignFrameworkMgr/API/ScanJobs.h"

namespace Dezida::LabClient::API {

void ScanJobs::StartSave(int unit, const std::string& scanFile)
{
    std::lock_guard lock(m_mutex);
    m_log.push_back({"StartSave", unit, scanFile});
    m_units.insert(unit);
}

void ScanJobs::StartLoad()
{
    std::lock_guard lock(m_mutex);
    m_log.push_back({"StartLoad", -1, ""});
    m_load = true;
}

void ScanJobs::StopUnit(int unit)
{
    std::lock_guard lock(m_mutex);
    m_log.push_back({"StopUnit", unit, ""});
    m_units.erase(unit);
}

void ScanJobs::StopAll()
{
    std::lock_guard lock(m_mutex);
    m_log.push_back({"StopAll", -1, ""});
    m_units.clear();
    m_load = false;
}

bool ScanJobs::HasUnitJob(int unit) const
{
    std::lock_guard lock(m_mutex);
    return m_units.count(unit) != 0;
}

bool ScanJobs::HasLoadJob() const
{
    std::lock_guard lock(m_mutex);
    return m_load;
}

bool ScanJobs::AnyJob() const
{
    std::lock_guard lock(m_mutex);
    return m_load || !m_units.empty();
}

std::vector<ScanJobs::Entry> ScanJobs::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void ScanJobs::Finish(int unit)
{
    std::lock_guard lock(m_mutex);
    if (unit < 0)
        m_load = false;
    else
        m_units.erase(unit);
}

} // namespace Dezida::LabClient::API
