#include "VUZ/Commands/GUI_Handlers/Export.h"

#include <mutex>

namespace VUZ {

namespace {

struct ExportLog {
    std::mutex lock;
    std::vector<std::string> calls;
};

ExportLog& Log()
{
    static ExportLog* log = new ExportLog; // outlives every export object
    return *log;
}

void Record(const char* member)
{
    std::lock_guard<std::mutex> lock(Log().lock);
    Log().calls.emplace_back(member);
}

} // namespace

CExport::~CExport() = default;

void CExport::ExportAll()
{
    Record("ExportAll");
}

void CExport::ExportByType()
{
    Record("ExportByType");
}

std::vector<std::string> CExport::GetCalls()
{
    std::lock_guard<std::mutex> lock(Log().lock);
    return Log().calls;
}

void CExport::ClearCalls()
{
    std::lock_guard<std::mutex> lock(Log().lock);
    Log().calls.clear();
}

} // namespace VUZ
