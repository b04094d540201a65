/*
 * Prepares the elements of an opening case: the bite index and the reference teeth are created in
 * the framework, given a decimated twin or a decimation factor, and then observed. The decimation
 * settings are read once from the case record and shared by both parts. Each part fetches its
 * element back after creating it and checks the pointer before use.
 */
#include "RuraraZuvoda.Mixed/CaseElements.h"

#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "RuraraZuvoda.Mixed/Observers.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;

void ObserveElement(rzf::IElement* element)
{
    CXception::NullPtrCheckException(element);
    element->AttachObserver(Obscure::CElementObserver::NewObserver());
}

void LoadBiteIndexAndNeighbours(rzf::IFramework& framework, const Model::DezidaFile& data)
{
    const Model::Decimation decimation = Model::Settings::FetchSettingsFromXML(data).DecimationSettings;
    std::string twin;
    const char* working = framework.GetWorkingDirectory();
    // A null working directory becomes an empty string, because constructing a std::string from
    // null is undefined.
    const std::string caseFolder = working ? working : "";
    if (data.BiteIndex) {
        const std::string& path = data.BiteIndex->SurfaceFilePath;
        if (path.empty())
            throw CXception(rzf::eInvalidFilePath);
        (void)framework.CreateBiteIndex(path.c_str());
        rzf::IBiteIndex* bite = framework.GetBiteIndex();
        CXception::NullPtrCheckException(bite);
        // Without a twin only the factor is set, since CreateBiteIndex was already given the
        // original path.
        if (IsDecimatedFilePresent(path, twin, caseFolder))
            bite->SetFilePath(twin.c_str());
        else
            bite->SetDecimationFactor(decimation.BiteIndxDecFactor);
        ObserveElement(bite);
    }
    // A record without neighbours is valid; the bite index handled above stays loaded.
    if (!data.Neighbours)
        return;
    for (const Model::Neighbour& n : *data.Neighbours) {
        if (n.ToothNumber == 0)
            continue;
        (void)framework.AddTooth(rzf::eReferenceTooth, n.ToothNumber);
        rzf::ITooth* tooth = framework.GetTooth(n.ToothNumber);
        CXception::NullPtrCheckException(tooth);
        rzf::IElement* reference = tooth->GetRefTooth();
        CXception::NullPtrCheckException(reference);
        if (IsDecimatedFilePresent(n.SurfaceFilePath, twin, caseFolder)) {
            reference->SetFilePath(twin.c_str());
        } else {
            // The original path is checked only when no twin is used, so a neighbour with a usable
            // twin never reaches this check.
            CXception::InvalidPathException(n.SurfaceFilePath.c_str());
            reference->SetFilePath(n.SurfaceFilePath.c_str());
            reference->SetDecimationFactor(decimation.NbrDecFactor);
        }
        ObserveElement(reference);
    }
}

} // namespace RuraraZuvoda::Mixed
