// The argument records of the events the stage managers raise to the lab client. Records whose
// handler answers (GimbalMovedEventArgs, UseDoubleStylusScanEventArgs) are passed by reference
// and read back after the event.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/ScanStage.h"
#include "outside/labclient/LabClient.h"

#include <string>
#include <vector>

namespace Dezida::LabClient::API {

// A declaration is enough here because the records hold only a pointer. FrameworkMgr.h includes
// this header, so including it back would be circular.
class FrameworkMgr;

// Used where the sender is all a handler needs to know.
struct EventArgs {};

class StageAvailabilityEventArgs {
public:
    // Next comes before back here, while FrameworkMgr::RaiseStageAvailabilityChanged takes back
    // first and swaps the two. Both are plain bools, so the compiler will not notice a mix-up.
    StageAvailabilityEventArgs(bool nextAvailable, bool backAvailable)
        : m_nextAvailable(nextAvailable), m_backAvailable(backAvailable)
    {}
    bool NextAvailable() const { return m_nextAvailable; }
    bool BackAvailable() const { return m_backAvailable; }

private:
    bool m_nextAvailable, m_backAvailable;
};

class StageEnteredEventArgs {
public:
    explicit StageEnteredEventArgs(FrameworkMgr* frameworkMgr) : m_frameworkMgr(frameworkMgr) {}
    FrameworkMgr* Manager() const { return m_frameworkMgr; }
    void SetManager(FrameworkMgr* m) { m_frameworkMgr = m; }

private:
    // Not owned. The pointer is good only while a shared pointer to the manager exists elsewhere,
    // so a handler should not keep it beyond the event without making sure of that.
    FrameworkMgr* m_frameworkMgr;
};

class ScanStageChangedEventArgs {
public:
    // The options are taken by value and moved in, so a caller passing a temporary pays for no
    // copy.
    ScanStageChangedEventArgs(ScanStage stage, std::vector<std::string> options)
        : m_scanStage(stage), m_options(std::move(options))
    {}
    ScanStage NewScanStage() const { return m_scanStage; }
    void SetNewScanStage(ScanStage s) { m_scanStage = s; }
    const std::vector<std::string>& Options() const { return m_options; }
    void SetOptions(std::vector<std::string> o) { m_options = std::move(o); }

private:
    ScanStage m_scanStage;
    std::vector<std::string> m_options;
};

class ScanErrorEventArgs {
public:
    explicit ScanErrorEventArgs(std::string instructions) : m_instructions(std::move(instructions)) {}
    const std::string& Instructions() const { return m_instructions; }
    void SetInstructions(std::string i) { m_instructions = std::move(i); }

private:
    std::string m_instructions;
};

class ScanUnitEventArgs {
public:
    explicit ScanUnitEventArgs(Common::ScanUnit scanUnit) : m_scanUnit(std::move(scanUnit)) {}
    const Common::ScanUnit& AssociatedScanUnit() const { return m_scanUnit; }
    void SetAssociatedScanUnit(Common::ScanUnit u) { m_scanUnit = std::move(u); }

private:
    // Held by value, so a later stage change in the sender's own unit list does not show up in
    // this record.
    Common::ScanUnit m_scanUnit;
};

class PositionEventArgs {
public:
    PositionEventArgs(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }

private:
    double m_x, m_y, m_z;
};

class GimbalMovedEventArgs {
public:
    bool Moved() const { return m_GimbalMoved; }
    void SetMoved(bool m) { m_GimbalMoved = m; }

private:
    // Stays false when no handler answers, which the sender then reads as not moved.
    bool m_GimbalMoved = false;
};

class UseDoubleStylusScanEventArgs {
public:
    explicit UseDoubleStylusScanEventArgs(Common::ScanUnit scanUnit) : m_ScanUnit(std::move(scanUnit)) {}
    bool UseDoubleStylusScan() const { return m_UseDoubleStylusScan; }
    void SetUseDoubleStylusScan(bool u) { m_UseDoubleStylusScan = u; }
    const Common::ScanUnit& ScanUnitInvolved() const { return m_ScanUnit; }

private:
    // False is also the answer when nobody handles the event, so a double stylus scan has to be
    // asked for explicitly.
    bool m_UseDoubleStylusScan = false;
    Common::ScanUnit m_ScanUnit;
};

class UnitTypeEventArgs {
public:
    explicit UnitTypeEventArgs(std::vector<int> unitTypes) : m_unitTypes(std::move(unitTypes)) {}
    // The reference lives no longer than the record; a handler that needs the types later must
    // copy them.
    const std::vector<int>& UnitTypes() const { return m_unitTypes; }

private:
    std::vector<int> m_unitTypes;
};

} // namespace Dezida::LabClient::API
