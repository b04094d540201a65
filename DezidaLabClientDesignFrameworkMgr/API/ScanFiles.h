// The scanning stage's files: a unit's scan set as a VUV file of named objects (type, section
// separation of the section-block kinds, offset distance, pick points, then the scanned points by
// section or section block), meshes as VUV or binary STL files, and the small text files of
// centres and cylinders (numbers "%.7g", single blanks, the C locale's format). Every failure
// throws std::runtime_error with its text; objects read are freed in every case. Scan-set and
// mesh files may come from outside programs: readers check every count and index they rely on.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavimore::Dezida::Graphics {
class CMesh;
class CScanSet;
class CWMQObject;
} // namespace Tavimore::Dezida::Graphics

namespace Dezida::LabClient::API {

using Tavimore::Dezida::Graphics::CMesh;
using Tavimore::Dezida::Graphics::CScanSet;

DEZIDA_API void SaveScanSetToVUV(CScanSet& scanSet, const std::string& path);
// Replaces what *ppOutScanSet holds (destroyed first; null after a failure).
DEZIDA_API void LoadScanSetFromVUV(std::unique_ptr<CScanSet>* ppOutScanSet, const std::string& path);

DEZIDA_API void SaveMeshToVUV(const CMesh& mesh, const std::string& path);
// Appends the file's first triangulation to the mesh, which is left unchanged on failure.
DEZIDA_API void LoadMeshFromVUV(CMesh& mesh, const std::string& path);
DEZIDA_API void SaveMeshToSTL(const CMesh& mesh, const std::string& path);
// Reads with vertex welding.
DEZIDA_API void LoadMeshFromSTL(CMesh& mesh, const std::string& path);
// By the extension, exactly ".vuv" or ".stl"; any other fails.
DEZIDA_API void SaveMeshByExtension(const CMesh& mesh, const std::string& path);
// Appends a triangulation object's first vertex (or point) set and first triangle set; fails,
// the mesh unchanged, when a triangle refers to a vertex the object does not hold.
DEZIDA_API void AppendTriangulation(const Tavimore::Dezida::Graphics::CWMQObject& object, CMesh& mesh);

// The folder of the name combined with the name's stem + suffix + extension.
DEZIDA_API std::string InsertFileSuffix(const std::string& fileName, const std::string& suffix);
// The number as the stage's text files hold it.
DEZIDA_API std::string NumberText(float value);
// Writes the lines, each with a line end, replacing the file.
DEZIDA_API void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// "x y z".
DEZIDA_API std::string PointText(const CPoint3<float>& p);

} // namespace Dezida::LabClient::API
