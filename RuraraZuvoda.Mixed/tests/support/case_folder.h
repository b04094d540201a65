// A crown and bridge case on a fresh temporary case folder, opened through the facade as the
// front end opens one, with the bridge's real processes: CaseFolderTest gives every tooth the
// elements the real model makes for its kind, builds the front end's case record from a list of
// units, and removes the folder afterwards.
#pragma once

#include "RuraraZuvoda.Mixed/CMarginProcess.h"
#include "RuraraZuvoda.Mixed/CUnitProcess.h"
#include "RuraraZuvoda.Mixed/CElementProcess.h"
#include "outside/design_element_model/testing/Drivers.h"
#include "bridge_fixture.h"

#include <fstream>
#include <utility>

namespace bridge_test {

// The elements the real model gives a tooth of each kind; margin lines are linked with their
// preparations, a wax-up preparation's line is the secondary one.
inline void MakeUnitElements(rzf::ITooth& t)
{
    if (t.GetToothType() == rzf::eReferenceTooth) {
        t.SetRefTooth(new rzf::IElement(rzf::eReferenceElement, &t));
        return;
    }
    if (t.IsPrepCopingTooth()) {
        const bool abutment = t.IsCustomAbutmentTooth();
        auto* base = t.SetBasePreparation(
            new rzf::IPreparation(abutment ? rzf::eCustomAbutmentBasePrep : rzf::ePrepStdTooth, &t));
        base->SetMarginLine(t.SetMarginLine(new rzf::IMarginLine(&t)));
        if (t.GetToothType() == rzf::eWaxPrepCopingTooth || t.GetToothType() == rzf::eAnatomCopingTooth || abutment) {
            const rzf::eElementType kind = abutment                ? rzf::eCustomAbutmentWaxPrep
                                           : t.IsAnatomicalTooth() ? rzf::eAnatomicalPrepOfTooth
                                                                   : rzf::eWaxPrepOfTooth;
            auto* wax = t.SetWaxPreparation(new rzf::IPreparation(kind, &t));
            auto* second = t.SetSecondaryMarginLine(new rzf::IMarginLine(&t));
            second->SetPrimary(false);
            wax->SetMarginLine(second);
        }
        if (abutment) {
            t.SetCustomAbutmentBase(new rzf::ICustomAbutmentBase(&t));
            t.SetCustomWaxAbutmentPlatform(new rzf::ICustomWaxAbutmentPlatform(&t));
            t.SetCustomWaxAbutmentSkirt(new rzf::IElement(rzf::eCustomWaxAbutmentSkirt, &t));
            t.SetCustomWaxAbutmentUpper(new rzf::IElement(rzf::eCustomWaxAbutmentUpper, &t));
            t.SetCustomWaxAbutmentLower(new rzf::IElement(rzf::eCustomWaxAbutmentLower, &t));
            t.SetCustomAbutment(new rzf::ICustomAbutment(&t));
            t.SetCustomAbutmentPin(new rzf::IElement(rzf::eCustomAbutmentPin, &t));
        } else {
            t.SetCoping(new rzf::ICoping(rzf::eCopingOnPrep, &t));
        }
    } else if (t.IsRidgePonticTooth()) {
        t.SetPontic(new rzf::IPontic(rzf::ePonticOnRidge, &t));
        t.SetRidge(new rzf::IElement(rzf::eRidgeOrSaddle, &t));
        t.SetPonticTop(new rzf::IPonticTop(&t));
    }
    t.SetUnitElement(new rzf::IElement(rzf::eOuterSurface, &t));
}

class CaseFolderTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("case_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        rzf::testing::SetToothMaker(MakeUnitElements);
        RuraraZuvoda::Obscure::CMarginProcess::Register();
        RuraraZuvoda::Obscure::RegisterUnitProcesses();
        RuraraZuvoda::Obscure::CElementProcess::Register();
        facade = Facade();
        Dental().SetFinalFramework(new rzf::IElement(rzf::eFinalBridge));
    }
    void TearDown() override
    {
        facade.reset();
        BridgeTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static rzf::IDentalFramework& Dental() { return *rzf::IDentalFramework::GetFramework(); }

    // A case record of (tooth, unit type) pairs in this folder; each unit has one scan.
    std::shared_ptr<rzm::DezidaFile> Case(const std::vector<std::pair<int, int>>& units) const
    {
        auto file = std::make_shared<rzm::DezidaFile>();
        file->Units.emplace();
        for (const auto& [tooth, type] : units) {
            rzm::Unit u;
            u.ToothNumber = tooth;
            u.Type = rzm::eUnitType(type);
            u.FilePath = "pin.vuv";
            const int surface = type == 2 || type == 3 || type == 7 ? 2 : 0;
            u.Surfaces.push_back({rzm::eSurfaceType(surface), Folder() + "scan" + std::to_string(tooth) + ".stl"});
            file->Units->push_back(u);
        }
        file->SaveFilePath = Folder() + "case.xml";
        return file;
    }
    // Opens the case on the facade.
    std::shared_ptr<rzm::DezidaFile> Open(const std::vector<std::pair<int, int>>& units)
    {
        auto file = Case(units);
        facade->SetDezidaFile(file);
        return file;
    }

    std::string Folder() const { return folder.string() + "/"; }
    void Touch(const std::string& name) const { std::ofstream(Folder() + name) << "x"; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder() + name); }
    // The spy's calls that start with the text.
    static std::vector<std::string> Calls(const std::string& start)
    {
        std::vector<std::string> out;
        for (const std::string& c : rza::Spy::Log())
            if (c.rfind(start, 0) == 0)
                out.push_back(c);
        return out;
    }

    std::filesystem::path folder;
    std::shared_ptr<mx::CRodereRAD> facade;
};

} // namespace bridge_test
