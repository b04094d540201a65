// Element files: the files beside a design case that hold its elements' geometry. Meshes live in
// VUV containers (or STL files for imported meshes), margin lines and partition sets in ASD point
// files, a unit's centre in a one-line text file, the jaw curve in a VUV container. Loading turns
// a file into the element's meta data; saving writes the meta data back. Which file an element
// uses is fixed by its kind (one table). A refusal is thrown before anything is attached; a
// writer that cannot write makes the save answer false.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"

#include <memory>
#include <string>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using MeshList = std::vector<std::unique_ptr<VUZ::CTriangulation>>;
using PointSetList = std::vector<std::unique_ptr<VUZ::CPointSet>>;

// Whether the path's last four characters equal the extension (".vuv"), case aside; a shorter
// path never matches.
ZR_API bool HasExtension(const std::string& path, const char* extension);

// A binary or text STL file as a new mesh. Checked as a path first; not ".stl": eInvalidFilePath.
std::unique_ptr<VUZ::CTriangulation> ReadStlMesh(const char* path);

// Every mesh, then every point set of a VUV container, in file order; both lists are emptied
// first. True when the two together hold at least one entity.
ZR_API bool ReadVuvEntities(const char* path, MeshList& meshes, PointSetList& pointSets);
// The meshes, then the point sets, as one container under the default key. Null path: eInvalidPtrExp;
// nothing to write: invalid situation; not ".vuv": eInvalidFilePath. False when it was not written.
ZR_API bool WriteVuvEntities(const char* path, const std::vector<VUZ::CTriangulation*>& meshes,
                             const std::vector<VUZ::CPointSet*>& pointSets);

struct AbutmentCoreRecord;

// The abutment core of an abutment coping: the centre of the circle fitted to its margin, the
// axis +Z. Any other coping: eInvalidToothOperation.
ZR_API bool AbutmentRecordFromMargin(Framework::ICoping* coping, AbutmentCoreRecord* record);
// That record, attached to the coping as its abutment-core meta data.
ZR_API bool AttachAbutmentRecord(Framework::ICoping* coping);

// The element takes the mesh over as its main mesh with its shared-mesh record (and its reentrancy
// data when asked); a decimation factor strictly between 0 and 100 decimates it first and writes
// the decimated meshes to the element's decimated-copy path.
ZR_API bool AttachLoadedMesh(Framework::IElement* element, std::unique_ptr<VUZ::CTriangulation> mesh,
                             bool withReentrancy);

// The framework's full wax-up outline seen from above: its main mesh's vertices on the plane
// through the mesh's top, offset outwards in 2-D by the distance, on that plane again.
ZR_API std::unique_ptr<VUZ::CPointSet> ComputeWaxupOutline(float offset);

// The element's main mesh, its tooth's unit mesh (copings and pontics, when there is one) and its
// base vertices (when held), written to the container path.
ZR_API bool SaveElementMeshes(const char* path, Framework::IElement* element);

} // namespace RuraraZuvoda::Dovezuze
