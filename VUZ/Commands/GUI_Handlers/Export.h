// The export command object. This form records what it is asked to export; the writers by
// entity type come with the model files.
#pragma once

#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CExport : public CAbstractEntity {
public:
    CExport() = default;
    ~CExport() override;

    void ExportAll();
    void ExportByType();

    // The members run since the last ClearCalls, in order ("ExportAll", "ExportByType").
    static std::vector<std::string> GetCalls();
    static void ClearCalls();
};

} // namespace VUZ
