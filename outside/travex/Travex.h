// Stands in for the suite's scanner-controller library: the controller interface, the scan
// request, pick points, styli, the machine's configuration and the two observer bases whose
// virtual operations keep the controller's slot order. Results of type TravexError are 0 for
// success. CTravexFactory hands out the process-wide controller, which tests set (it may be null).
#pragma once

#include <cstdint>
#include <string>

// Keeps these classes visible outside a shared library even when it is built with hidden symbols
// by default.
#define TRAVEX_API __attribute__((visibility("default")))

using TravexError = int32_t;

// A plain value that can be copied freely. Its setters store what they are given without a range
// check and return 0, so a wrong parameter does not show up at the call that sets it.
class TRAVEX_API CScanDefinition {
public:
    CScanDefinition() = default;
    ~CScanDefinition() = default;

    TravexError SetScanType(int v)
    {
        m_scanType = v;
        return 0;
    }
    TravexError SetStylusIndex(int v)
    {
        m_stylusIndex = v;
        return 0;
    }
    // Stored as given and not tied to the definition's position in the array passed to Scan. Since
    // callbacks use that position, code that sets a different value here must map between the two.
    TravexError SetObjectIndex(int v)
    {
        m_objectIndex = v;
        return 0;
    }
    TravexError SetDataReductionType(int v)
    {
        m_dataReductionType = v;
        return 0;
    }
    TravexError SetLearnSpeed2D(double v)
    {
        learnSpeed2D = v;
        return 0;
    }
    TravexError SetSpeed2D(double v)
    {
        speed2D = v;
        return 0;
    }
    TravexError SetLearnSpeed3D(double v)
    {
        learnSpeed3D = v;
        return 0;
    }
    TravexError SetClearance3D(double v)
    {
        clearance3D = v;
        return 0;
    }
    TravexError SetLearnSpeedSpiral(double v)
    {
        learnSpeedSpiral = v;
        return 0;
    }
    TravexError SetSpeedSpiral(double v)
    {
        speedSpiral = v;
        return 0;
    }
    TravexError SetRecoverSpeedSpiral(double v)
    {
        recoverSpeedSpiral = v;
        return 0;
    }
    TravexError SetBackup2D(double v)
    {
        backup2D = v;
        return 0;
    }
    TravexError SetChordalTolerance(double v)
    {
        chordalTolerance = v;
        return 0;
    }
    TravexError SetPitch(double v)
    {
        pitch = v;
        return 0;
    }
    TravexError SetHelicalPitch(double v)
    {
        helicalPitch = v;
        return 0;
    }
    TravexError SetMaxDeflection(double v)
    {
        maxDeflection = v;
        return 0;
    }
    // Unlike the other lengths and speeds, this one goes to a private field and is read through
    // GetMaxSectionSeparation.
    TravexError SetMaxSectionSeparation(double v)
    {
        m_maxSectionSeparation = v;
        return 0;
    }
    TravexError SetStartZone(double v)
    {
        startZone = v;
        return 0;
    }
    TravexError SetMidZone(double v)
    {
        midZone = v;
        return 0;
    }
    TravexError SetStartAngle(double v)
    {
        startAngle = v;
        return 0;
    }
    TravexError SetEndAngle(double v)
    {
        endAngle = v;
        return 0;
    }
    TravexError SetNominalCylinderRadius(double v)
    {
        nominalCylinderRadius = v;
        return 0;
    }
    TravexError SetPlaneTouchFirstDisp(double v)
    {
        planeTouchFirstDisp = v;
        return 0;
    }
    TravexError SetPlaneTouchSecondDisp(double v)
    {
        planeTouchSecondDisp = v;
        return 0;
    }
    TravexError SetCircleScanDepth(double v)
    {
        circleScanDepth = v;
        return 0;
    }

    int GetStylusIndex() const { return m_stylusIndex; }
    int GetObjectIndex() const { return m_objectIndex; }
    int GetType() const { return m_scanType; }
    double GetMaxSectionSeparation() const { return m_maxSectionSeparation; }
    int GetDataReductionType() const { return m_dataReductionType; }

    // What the setters stored, for tests of the callers; negative zero never occurs, so an
    // unset value reads as 0.
    double learnSpeed2D = 0, speed2D = 0, learnSpeed3D = 0, clearance3D = 0, learnSpeedSpiral = 0, speedSpiral = 0,
           recoverSpeedSpiral = 0, backup2D = 0, chordalTolerance = 0, pitch = 0, helicalPitch = 0, maxDeflection = 0,
           startZone = 0, midZone = 0, startAngle = 0, endAngle = 0, nominalCylinderRadius = 0, planeTouchFirstDisp = 0,
           planeTouchSecondDisp = 0, circleScanDepth = 0;

private:
    // Zero until set, so a getter cannot tell an unset value from an explicit 0.
    int m_scanType = 0, m_stylusIndex = 0, m_objectIndex = 0, m_dataReductionType = 0;
    double m_maxSectionSeparation = 0;
};

// Cannot be changed after construction except by assignment. It reaches an observer as an untyped
// args pointer, which the observer casts back to this type.
class TRAVEX_API CPickPoint {
public:
    CPickPoint(double x, double y, double z, int objectIndex, int type)
        : m_x(x), m_y(y), m_z(z), m_objectIndex(objectIndex), m_type(type)
    {}
    // A null pointer skips that coordinate, so a caller can ask for z alone with GetPoint(nullptr,
    // nullptr, &z).
    void GetPoint(double* x, double* y, double* z) const
    {
        if (x)
            *x = m_x;
        if (y)
            *y = m_y;
        if (z)
            *z = m_z;
    }
    int GetObjectIndex() const { return m_objectIndex; }
    int GetType() const { return m_type; }

private:
    double m_x, m_y, m_z;
    int m_objectIndex, m_type;
};

class TRAVEX_API CStylusDetails {
public:
    CStylusDetails(std::wstring name, bool calibrated) : m_name(std::move(name)), m_calibrated(calibrated) {}
    // Points into this object's own string, so the text must be copied if it is needed after the
    // object is deleted, as happens with the elements from GetStyli.
    const wchar_t* GetName() const { return m_name.c_str(); }
    bool GetCalibrated() const { return m_calibrated; }

private:
    std::wstring m_name;
    bool m_calibrated;
};

// The machine's configuration; tests set it through the Set functions.
class TRAVEX_API CTravexConfiguration {
public:
    static const wchar_t* GetScannerName();
    static double GetSafeZ();
    static double GetBottomZ();
    static double GetFrontY();
    static double GetBackY();
    // The five values change together, but each getter locks separately, so a series of getter
    // calls can mix values from before and after a Set.
    static void Set(const std::wstring& scannerName, double safeZ, double bottomZ, double frontY, double backY);
};

// In the simulator these calls arrive on the play thread, not on the one that called Scan, so an
// implementation must guard state it shares with other threads.
class TRAVEX_API ITravexOpObserver {
public:
    virtual ~ITravexOpObserver() = default;
    virtual void OnOperationSucceeded() = 0;
    virtual void OnOperationFailed() = 0;
    virtual void OnOperationAborted() = 0;
    // The code decides what args points to. In the simulator's ready-made steps, 1 brings a
    // wide-character stylus name and 2 a CPickPoint; a bare instruction brings null. The target is
    // valid just for the duration of the call.
    virtual void OnUserInstruction(int instruction, void* args) = 0;
    // Count is in points, so xyz holds three times as many doubles, in x, y, z order. The
    // simulator frees its buffer after sending, so data to be kept must be copied here.
    virtual void OnScanData(double* xyz, unsigned count) = 0;
    // As with instructions, args depends on the code: the simulator's scan-started step sends 5
    // with a CScanDefinition, and its pick-point notifications send a CPickPoint.
    virtual void OnNotification(int message, void* args) = 0;
    // The radius comes first, before the position and the direction; seven doubles in a row let a
    // mix-up compile unnoticed.
    virtual void OnBossMeasured(double radius, double x, double y, double z, double i, double j, double k) = 0;
};

class TRAVEX_API ITravexStateObserver {
public:
    virtual ~ITravexStateObserver() = default;
    // The simulator updates its state before this call, so GetState already agrees with the
    // argument.
    virtual void OnTravexStateChanged(int state) = 0;
};

// The controller's state 4 means ready to scan.
constexpr int kTravexStateReady = 4;

class TRAVEX_API ITravex {
public:
    virtual ~ITravex() = default;
    virtual int GetState() = 0;
    virtual TravexError AddStateObserver(ITravexStateObserver* observer) = 0;
    // The simulator waits here for a callback running on another thread to finish, so once this
    // returns the observer gets no more state changes and may be destroyed.
    virtual TravexError RemoveStateObserver(ITravexStateObserver* observer) = 0;
    virtual ITravexOpObserver* GetOpObserver() = 0;
    // Replaces the current observer rather than adding one; null stops operation callbacks.
    virtual TravexError SetOpObserver(ITravexOpObserver* observer) = 0;
    // Callbacks name the scanned object by its index in definitions.
    virtual TravexError Scan(const CScanDefinition* definitions, unsigned count, ITravexOpObserver* observer) = 0;
    virtual TravexError Continue() = 0;
    virtual TravexError CompletePickPoints() = 0;
    virtual TravexError DeleteLastPickPoint() = 0;
    virtual TravexError Abort() = 0;
    virtual TravexError GetLastError() = 0;
    // A new array of new styli; the caller deletes each element and the array (delete[]).
    virtual TravexError GetStyli(CStylusDetails*** styli, unsigned* count) = 0;
    // The simulator accepts a null pointer for a coordinate that is not wanted, and leaves all
    // three untouched on error.
    virtual TravexError GetPosition(double* x, double* y, double* z) = 0;
};

class TRAVEX_API CTravexFactory {
public:
    static ITravex* GetInstance();
    // Takes no ownership: whoever sets a controller keeps it alive while others may fetch it, and
    // should set null before destroying it.
    static void SetInstance(ITravex* instance);
};
