/*
 * Load fills the view from the order's preferences and the stored framework, and Save carries the
 * view back into m_framework and the data store. During Save, m_framework still holds the old
 * state until each part is replaced, and the steps depend on that: the redesign check, the reuse
 * of units and the rebuilding of scan units each compare the view with old values and must run
 * before those are overwritten. Fixed tables turn unit types into scan-unit types. Errors in Load
 * and Save are logged and thrown on.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/CreateFrameworkMgr.h"

#include <filesystem>

namespace Dezida::LabClient::API {

namespace {

using Common::FrameworkUnit;
using Common::ScanUnit;
using Data::FrameworkDALC;

// Ranges of unit types mapped to scan-unit types: first..last to base + (type - first).
struct Range {
    int first, last, base;
};

// Both ends of a range are included. With {16, 21, 12}, type 18 gives 12 + (18 - 16) = 14; a type
// outside the ranges gives -1.
int Lookup(const Range* ranges, std::size_t n, int type)
{
    for (std::size_t i = 0; i < n; ++i)
        if (type >= ranges[i].first && type <= ranges[i].last)
            return ranges[i].base + (type - ranges[i].first);
    return -1;
}

// One unit may need two scans, as type 4 gives {4, 1}. Types found in neither the switch nor the
// ranges, such as 15, give an empty list.
std::vector<int> ScanUnitTypesOf(int unitType)
{
    switch (unitType) {
    case 1:
    case 10:
    case 13: return {0};
    case 2: return {0, 5};
    case 3:
    case 11:
    case 14: return {1};
    case 4: return {4, 1};
    case 5: return {2};
    case 7:
    case 12:
    case 22: return {6};
    case 8: return {6, 7};
    case 9: return {8, 9};
    default: break;
    }
    static const Range ranges[] = {{16, 21, 12}, {24, 39, 25}, {40, 43, 57}, {44, 45, 67}, {46, 51, 73},
                                   {52, 52, 81}, {53, 55, 83}, {56, 56, 89}, {57, 57, 91}};
    const int t = Lookup(ranges, std::size(ranges), unitType);
    return t < 0 ? std::vector<int>{} : std::vector<int>{t};
}

int BridgePinTypeOf(int unitType)
{
    // The ranges are split differently from those for the unit's own scans: 49 maps to 69 + 3 =
    // 72, but 50 starts a new range at 79.
    static const Range ranges[] = {{16, 21, 18}, {24, 39, 41}, {40, 43, 61}, {44, 45, 65}, {46, 49, 69},
                                   {50, 51, 79}, {52, 52, 82}, {53, 55, 86}, {56, 56, 90}, {57, 57, 92}};
    return Lookup(ranges, std::size(ranges), unitType);
}

ScanUnit MakeScanUnit(const FrameworkUnit& unit, int type)
{
    ScanUnit s;
    s.UnitType = type;
    s.Tooth = Common::ToothNumber::GetToothNumber(unit.ToothId);
    s.UnitID = unit.ID;
    return s;
}

const FrameworkUnit* UnitOnTooth(const Common::Framework& f, int tooth)
{
    for (const FrameworkUnit& u : f.Units)
        if (u.ToothId == tooth)
            return &u;
    return nullptr;
}

// A change among types 0, 5 and 6 alone does not call for a redesign.
bool IsMajor(int unitType) { return unitType != 0 && unitType != 5 && unitType != 6; }

} // namespace

CreateFrameworkMgr::CreateFrameworkMgr(std::shared_ptr<Common::Framework> framework)
    : FrameworkMgr(std::move(framework))
{}

bool CreateFrameworkMgr::Load()
{
    try {
        View& view = m_gcpDefinitionControl;
        int thickness = 0, cementSpace = 0;
        FrameworkDALC::Instance().GetFrameworkPreferences(m_framework->OrderID, thickness, cementSpace);
        view.PreferredThickness = thickness;
        view.PreferredCementSpace = cementSpace;
        std::array<int, 32> types{};
        for (const FrameworkUnit& u : m_framework->Units)
            if (u.ToothId >= 1 && u.ToothId <= 32)
                types[u.ToothId - 1] = u.UnitType;
        // With no stored units, the order's preferences stand in for the framework's own cement
        // space and thickness.
        const bool none = m_framework->Units.empty();
        view.SetConfiguration(m_framework->Type, m_framework->Material, none ? cementSpace : m_framework->CementSpace,
                              none ? thickness : m_framework->Thickness, types);
    } catch (const std::exception& e) {
        LogError(e);
        throw;
    }
    return false;
}

bool CreateFrameworkMgr::Save(bool)
{
    if (!m_saveToBePerformed)
        return false;
    try {
        FrameworkDALC& store = FrameworkDALC::Instance();
        // This compares the view with the stored definition, so it has to come before the
        // assignments below make the two equal.
        if (FrameworkRedesignRequired()) {
            DeleteFrameworkCADFiles();
            DeleteInputFile();
        }
        store.DeleteFrameworkUnits(m_framework->ID);
        store.DeleteFrameworkScanUnits(m_framework->ID);
        const View& view = m_gcpDefinitionControl;
        std::vector<FrameworkUnit> list;
        for (int tooth = 1; tooth <= 32; ++tooth)
            AddNewUnit(list, tooth, view.UnitTypes[tooth - 1]);
        // The old units are replaced only after the loop, because AddNewUnit looks them up in
        // m_framework to keep those whose type is unchanged.
        m_framework->Units = std::move(list);
        m_framework->AssignToothNumberString();
        // Runs before Type is assigned, since a difference between the view's type and the stored
        // one is what triggers the rebuilding.
        CreateScanUnits();
        m_framework->Type = view.Type;
        m_framework->CementSpace = view.CementSpace;
        m_framework->Thickness = view.Thickness;
        m_framework->Material = view.Material;
        for (const FrameworkUnit& u : m_framework->Units)
            store.CreateFrameworkUnit(u);
        for (const ScanUnit& s : m_framework->ScanUnits)
            store.CreateFrameworkScanUnit(s);
        store.UpdateFrameworkDetails(m_framework->ID);
    } catch (const std::exception& e) {
        LogError(e);
        throw;
    }
    return false;
}

void CreateFrameworkMgr::AddNewUnit(std::vector<FrameworkUnit>& list, int tooth, int unitType)
{
    if (unitType == 0 || unitType == 6)
        return;
    const FrameworkUnit* old = UnitOnTooth(*m_framework, tooth);
    if (old && old->UnitType == unitType) {
        list.push_back(*old);
        return;
    }
    if (old)
        FrameworkDALC::Instance().DeleteFrameworkUnit(old->ID);
    FrameworkUnit unit(m_framework->ID, tooth, unitType);
    CreateScanUnits(unit);
    list.push_back(std::move(unit));
}

void CreateFrameworkMgr::CreateScanUnits(FrameworkUnit& unit)
{
    unit.ScanUnits.clear();
    for (int type : ScanUnitTypesOf(unit.UnitType))
        unit.ScanUnits.push_back(MakeScanUnit(unit, type));
}

void CreateFrameworkMgr::CreateScanUnits()
{
    const int type = m_gcpDefinitionControl.Type;
    if (type != m_framework->Type || m_framework->ScanUnits.empty()) {
        m_framework->ScanUnits.clear();
        std::vector<int> types;
        if (type == 0)
            types = {3};
        else if (type == 1)
            types = {3, 10};
        else if (type == 3)
            types = {11};
        for (int t : types) {
            ScanUnit s;
            s.UnitType = t;
            m_framework->ScanUnits.push_back(s);
        }
    }
    if (type != 3)
        return;
    std::vector<FrameworkUnit*> pins;
    for (FrameworkUnit& u : m_framework->Units)
        if (u.UnitType != 15)
            pins.push_back(&u);
    // The order of the units decides which are the ends: of three, the first and third get a pin
    // and the middle one loses any it had. A single unit is both first and last and gets one.
    for (std::size_t i = 0; i < pins.size(); ++i)
        if (i == 0 || i + 1 == pins.size())
            CreateImplantBridgeScanUnits(*pins[i]);
        else
            RemoveImplantBridgeScanUnits(*pins[i]);
}

void CreateFrameworkMgr::CreateImplantBridgeScanUnits(FrameworkUnit& unit)
{
    // A kept unit that already has its pin holds two scan units, so saving again adds no second
    // one.
    if (unit.ScanUnits.size() != 1)
        return;
    const int pin = BridgePinTypeOf(unit.UnitType);
    if (pin >= 0)
        unit.ScanUnits.push_back(MakeScanUnit(unit, pin));
}

void CreateFrameworkMgr::RemoveImplantBridgeScanUnits(FrameworkUnit& unit)
{
    if (unit.ScanUnits.size() == 1)
        return;
    std::erase_if(unit.ScanUnits, [](const ScanUnit& s) { return s.IsBridgePin(); });
}

bool CreateFrameworkMgr::FrameworkRedesignRequired() const
{
    std::error_code ec;
    // With the error code, a failed lookup returns false instead of throwing and counts as no
    // design file.
    if (!std::filesystem::exists(ReturnFilePath(), ec))
        return false;
    const View& view = m_gcpDefinitionControl;
    const Common::Framework& f = *m_framework;
    if (view.Type != f.Type || view.CementSpace != f.CementSpace || view.Thickness != f.Thickness)
        return true;
    // The material matters only for types other than 3. Going from 2 to 7 or from 7 to 2 requires
    // a redesign, while 6 to 8 does not.
    if (f.Type != 3) {
        const int was = f.Material, now = view.Material;
        if (was >= 0 && was <= 5 && (now == 6 || now == 7 || now == 8 || now == 10 || now == 11))
            return true;
        if (was == 7 && now != 7)
            return true;
        if ((was == 6 || was == 8 || was == 10 || was == 11) && now <= 5)
            return true;
    }
    for (int i = 0; i < 32; ++i) {
        const FrameworkUnit* stored = UnitOnTooth(f, i + 1);
        const int before = stored ? stored->UnitType : 0, after = view.UnitTypes[i];
        if (before != after && (IsMajor(before) || IsMajor(after)))
            return true;
    }
    return false;
}

} // namespace Dezida::LabClient::API
