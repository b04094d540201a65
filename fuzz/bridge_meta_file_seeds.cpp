// Seed files for the case meta file fuzz target, written by the meta file writer itself.
#include <string>

#include "outside/design_model/Files.h"

// Fills one meta file record with entries of each kind used here and writes it as full.xml, then
// writes a default record as empty.xml, so the reader starts from both a rich and a bare case.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    namespace rzm = RuraraZuvoda::Model;
    rzm::MetaFile full;
    rzm::MetaMarginLine margin;
    margin.FilePath = "/cases/a/MarginLine_11.asd";
    margin.ToothNumber = 11;
    margin.CollarInfo = rzm::CollarMetaData(3, 50, 0.3f, 0.45f);
    full.MarginLines.push_back(margin);
    // The list holds its own copy, so margin can be reused: tooth number 11 carries over, while
    // the path and collar data are replaced.
    margin.FilePath = "/cases/a/_MarginLine_11.asd";
    margin.CollarInfo = {};
    full.MarginLines.push_back(margin);
    // The inner braces hold the path; the values after them go by declaration order, not by name.
    full.Copings.push_back({{"/cases/a/Coping_11.vuv"}, 11});
    full.Pontics.push_back({{"/cases/a/Pontic_12.vuv"}, 12});
    full.CustomAbutments.push_back({{"/cases/a/Abutment_13.vuv"}, 13, 0.1f, 1.25f, true});
    full.Connectors.push_back({{"/cases/a/Connector_11.vuv"}, 11, 12});
    full.WaxSurfaces.push_back({{"/cases/a/gen_wax_surface_11.vuv"}, 11, true});
    // PartitionSet and ZUDE are shared pointers, so each needs an object before its path can be
    // set.
    full.PartitionSet = std::make_shared<rzm::MetaPartitionSet>();
    full.PartitionSet->FilePath = "/cases/a/Partition.vuv";
    full.ZUDE = std::make_shared<rzm::MetaZUDE>();
    full.ZUDE->FilePath = "Zude.vuv";
    const std::string folder = argv[1];
    rzm::FileReaderWriter::WriteMetaFile(folder + "/full.xml", full);
    rzm::FileReaderWriter::WriteMetaFile(folder + "/empty.xml", rzm::MetaFile{});
    return 0;
}
