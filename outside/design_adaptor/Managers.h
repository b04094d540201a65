// Stands in for the suite's design managers and view controllers (RuraraZuvoda.Adaptor): the
// crown and bridge manager and the ZUDE manager (each created on its first fetch and kept until
// deleted), and the view controllers they hand out. Every operation goes through the spy
// (Spy.h): it is recorded and answers what the test scripted.
#pragma once

#include "outside/design_adaptor/Spy.h"

namespace RuraraZuvoda::Adaptor {

// The client rectangle a view is created in.
struct ViewRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class RZA_API CViewController {
public:
    explicit CViewController(const char* name) : m_name(name) {}
    CViewController(const CViewController&) = delete;
    CViewController& operator=(const CViewController&) = delete;
    virtual ~CViewController();
    // Recorded as "<controller>::CreateView(handle,left,top,right,bottom)"; answers true unless scripted.
    bool CreateView(int32_t handle, const ViewRect& rect);

protected:
    // Records "<controller>::<operation>" through the spy.
    template <class R>
    R Run(const char* operation, std::vector<std::string> args, R fallback)
    {
        return Spy::Run<R>(m_name + "::" + operation, std::move(args), fallback);
    }

private:
    std::string m_name;
};

class RZA_API CPrepMargin : public CViewController {
public:
    CPrepMargin() : CViewController("CPrepMargin") {}
};
class RZA_API CUnitDesign : public CViewController {
public:
    CUnitDesign() : CViewController("CUnitDesign") {}
};
class RZA_API CFrameDesign : public CViewController {
public:
    CFrameDesign() : CViewController("CFrameDesign") {}
};
class RZA_API CElementDesign : public CViewController {
public:
    CElementDesign() : CViewController("CElementDesign") {}
};
class RZA_API CZudeDesign : public CViewController {
public:
    CZudeDesign() : CViewController("CZudeDesign") {}
};

class RZA_API IBaseManager {
public:
    IBaseManager() = default;
    IBaseManager(const IBaseManager&) = delete;
    IBaseManager& operator=(const IBaseManager&) = delete;
    virtual ~IBaseManager();
    // Answers false unless scripted.
    bool ImportFinalFramework();
};

class RZA_API IDentalManager : public IBaseManager {
public:
    // Recorded as "FetchDentalManager"; null while the spy says the manager is missing.
    static IDentalManager* FetchDentalManager();
    // Recorded as "DeleteDentalManager"; the next fetch makes a new manager.
    static void DeleteDentalManager();

    // Whether every anatomical library tooth sits on its place; false unless scripted.
    bool AreAllAnatomicalSurfacesPlaced();
    // Prepares the design of a case with a full wax-up.
    void InitFullWaxup();
    // Preferences and the per-tooth tool compensation; the state answers false unless scripted.
    void SetToolCompensationPreference(bool on);
    void SetEmergenceProfileRadiusPreference(bool on);
    void SetToolCompensation(int32_t toothNumber, bool on);
    bool IsToolCompensationOn(int32_t toothNumber);

    CPrepMargin* GetPrepMargin() { return &m_prepMargin; }
    CUnitDesign* GetUnitDesign() { return &m_unitDesign; }
    CFrameDesign* GetFrameDesign() { return &m_frameDesign; }
    CElementDesign* GetElementDesign() { return &m_elementDesign; }

private:
    CPrepMargin m_prepMargin;
    CUnitDesign m_unitDesign;
    CFrameDesign m_frameDesign;
    CElementDesign m_elementDesign;
};

class RZA_API IZudeManager : public IBaseManager {
public:
    static IZudeManager* FetchZudeManager();
    static void DeleteZudeManager();

    CZudeDesign* GetZudeDesign() { return &m_zudeDesign; }

private:
    CZudeDesign m_zudeDesign;
};

} // namespace RuraraZuvoda::Adaptor
