// The export command object of the File menu: the selected entities into one container file, or
// each kind of entity into a file of its own format. In a script the file name comes from the
// argument queue and its last three characters choose the format; otherwise a save dialog asks.
#pragma once

#include <string>

#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// The selection by kind: triangulations, point sets, vectors, line sets, curves, surfaces, any
// real entity and transforms, each from none to any number.
class VUZ_API CExportEntities : public CSelectionList {
public:
    CExportEntities();
    // Kinds present, curves and surfaces counted as one (NURBS): 0 to 6.
    int GetKindCount() const { return m_iKinds; }

private:
    int m_iKinds = 0;
};

class VUZ_API CExport : public CAbstractEntity {
public:
    CExport() = default;
    ~CExport() override;
    CExport(const CExport&) = delete;
    CExport& operator=(const CExport&) = delete;

    void ExportAll();
    void ExportByType();
    // The selected curves and surfaces as IGES.
    void ExportSelectedIGES(const std::string& name);

private:
    void ExportByType(CExportEntities& list);

    void ExportPoints(CExportEntities& list);
    void ExportPoints(CExportEntities& list, const std::string& name);
    void ExportTriangles(CExportEntities& list);
    void ExportTriangles(CExportEntities& list, const std::string& name);
    void ExportVectors(CExportEntities& list);
    void ExportVectors(CExportEntities& list, const std::string& name);
    void ExportLineSets(CExportEntities& list);
    void ExportLineSets(CExportEntities& list, const std::string& name);
    void ExportNurbs(CExportEntities& list);
    void ExportNurbs(CExportEntities& list, const std::string& name);
    void ExportTransform(CExportEntities& list);
    void ExportTransform(CExportEntities& list, const std::string& name);
    void ExportVUV(CSelectionList& list);
    void ExportVUV(CSelectionList& list, const std::string& name);

    // A dialog form: nothing without entities of its kind; the queued name in a script; else the
    // save dialog, the message and the named form.
    template <class Named>
    void AskAndExport(int count, const char* filter, const char* message, Named named);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CExport, "class VUZ::CExport")
VUZ_DECLARE_TYPE_NAME(VUZ::CExportEntities, "class VUZ::CExportEntities")
