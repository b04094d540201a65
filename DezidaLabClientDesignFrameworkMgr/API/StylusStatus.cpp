#include "DezidaLabClientDesignFrameworkMgr/API/StylusStatus.h"

#include "DezidaLabClientDesignFrameworkMgr/API/NarrowText.h"

#include "outside/labclient/LabClient.h"
#include "outside/travex/Travex.h"

#include <ctime>
#include <memory>

namespace Dezida::LabClient::API {

namespace {

// Local midnight of the day of t.
std::chrono::system_clock::time_point StartOfDay(std::chrono::system_clock::time_point t)
{
    std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace

void StylusStatus::GetStyliStatus(std::vector<StylusStatus>& list)
{
    GetStyliStatus(list, std::chrono::system_clock::now());
}

void StylusStatus::GetStyliStatus(std::vector<StylusStatus>& list, std::chrono::system_clock::time_point now)
{
    ITravex* travex = CTravexFactory::GetInstance();
    if (!travex)
        throw Common::DezidaException("");
    CStylusDetails** styli = nullptr;
    unsigned count = 0;
    if (TravexError e = travex->GetStyli(&styli, &count))
        throw Common::DezidaException(std::to_string(e));
    // Every stylus and the array go, also when a step below throws.
    std::vector<std::unique_ptr<CStylusDetails>> owned(styli, styli + count);
    std::unique_ptr<CStylusDetails*[]> array(styli);

    const std::string machine = NarrowText(CTravexConfiguration::GetScannerName());
    const auto midnight = StartOfDay(now);
    for (const auto& stylus : owned) {
        StylusStatus status;
        status.Name = NarrowText(stylus->GetName());
        status.MachineName = machine;
        status.LastCalibratedDate = now;
        status.HasBeenCalibrated = Data::CalibrationDALC::GetStylusLastCalibrationDate(status.Name, machine,
                                                                                       status.LastCalibratedDate);
        const auto days = std::chrono::duration_cast<std::chrono::hours>(midnight - status.LastCalibratedDate).count() /
                          24;
        status.Calibrated = status.HasBeenCalibrated && stylus->GetCalibrated() && days < 7;
        list.push_back(std::move(status));
    }
}

std::string CUserFacingText::GetText(TextID id)
{
    switch (id) {
    case TextID::ImplantBridgeAlignError:
        return "The implant pins and bridge pins cannot be aligned with sufficient accurracy. Check that the pins "
               "are clean and that they are not moving during scanning.";
    }
    return {};
}

} // namespace Dezida::LabClient::API
