/*
 * Picks a reader by the last three characters of a file name and turns the file into entities of
 * the model. ReadModelFile tries a table of point readers, then a table of triangle readers, then
 * an if-chain for the remaining kinds, so at most one kind handles a name. Both tables go through
 * ReadNew, which owns the new entity until its reader has succeeded; the caller then completes it
 * and unlocks it last. Failure leaves in two forms, as an outcome in the result or as an
 * exception, and callers have to handle both.
 */
#include "VUZ/Support/General/Parsers/ModelFileReader.h"

#include <strings.h>
#include <type_traits>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/IgesParser.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Utils/VUZ_ClassicNumbers.h"

namespace VUZ {

namespace {

bool Is(const std::string& extension, const char* row)
{
    return strcasecmp(extension.c_str(), row) == 0;
}

using PointReader = bool (CPointSetParser::*)(const CZPK_String&, CPointSet*);
using TriangleReader = bool (CTriangulationParser::*)(const char*, CTriangulation*);

// A new model entity filled by a plain-file reader; null when the reader cannot open the file.
// A refused file adds nothing: the entity is deleted either way. Not yet published by this
// table (a reader may have published it itself).
template <class Entity, class Parser, class Name>
Entity* ReadNew(const std::string& name, bool (Parser::*reader)(Name, Entity*))
{
    Entity* entity = new Entity;
    Parser parser;
    bool read = false;
    try {
        // decay_t strips the reference from the reader's parameter type: for the point readers it
        // builds a temporary CZPK_String that lives until the call returns, for the triangle
        // readers it leaves the plain const char* as it is.
        read = (parser.*reader)(std::decay_t<Name>(name.c_str()), entity);
    } catch (...) {
        delete entity;
        throw;
    }
    if (!read) {
        delete entity;
        return nullptr;
    }
    return entity;
}

// A file that yields nothing is refused, as a reader refuses a file it cannot take.
[[noreturn]] void NothingIn(const std::string& name, const char* why)
{
    VUZ_THROW_P(ZPK_GENERAL, "VUZ::CImport::ReadModelFile", name.c_str(), why);
}

// False when the file held no surface and no curve.
bool ReadNRB(const std::string& name)
{
    VUZ_FRAME_BEGIN("VUZ::CImport::ImportNRB")
    int surfaceCount = 0, curveCount = 0;
    {
        CZPK_ObjectList<CNURBS_Surface> surfaces;
        CZPK_ObjectList<CNURBS_Curve> curves;
        // Import returns without an exception when it cannot open the path, so such a file ends
        // here with two zero counts, like an empty one. The lists start empty, so their counts are
        // what this call added.
        CNurbsParser().Import(name.c_str(), &surfaces, &curves);
        surfaceCount = surfaces.Count();
        curveCount = curves.Count();
    } // released: the new entities are unlocked, so a fit after this sees them
    if (surfaceCount == 0 && curveCount == 0)
        return false;
    Output.ShowText("   number of surfaces imported = %d", surfaceCount);
    Output.ShowText("   number of curves imported = %d", curveCount);
    return true;
    VUZ_FRAME_END
}

} // namespace

SModelFileRead ReadModelFile(const std::string& name)
{
    const CClassicNumbers classic; // the files' numbers, whatever the host's locale
    // No dot is asked for: "part.igs" and "partigs" both give "igs". A name such as "ab" is too
    // short and gives an empty text, which matches no row and ends as NoReader.
    const std::string extension = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
    SModelFileRead result;
    // The default outcome is NoReader, so success is set up front and the branches that end
    // otherwise overwrite it.
    result.outcome = EModelFileRead::Read;

    struct PointRow {
        const char* extension;
        PointReader reader;
    };
    static const PointRow kPointRows[] = {
        {"bin", &CPointSetParser::ReadBINFile}, {"dat", &CPointSetParser::ReadDATFile},
        {"txt", &CPointSetParser::ReadDATFile}, {"asc", &CPointSetParser::ReadASCFile},
        {"asd", &CPointSetParser::ReadASDFile}, {"cut", &CPointSetParser::ReadCUTFile},
    };
    for (const PointRow& row : kPointRows) {
        if (!Is(extension, row.extension))
            continue;
        CPointSet* points = ReadNew(name, row.reader);
        if (!points)
            return {EModelFileRead::Unopened, "point set", "the point reader cannot open it"};
        // A text file made of headings alone opens and reads without complaint but leaves zero
        // points. The set is deleted first because NothingIn throws and does not come back.
        if (points->GetNumPts() == 0) {
            delete points;
            NothingIn(name, "it holds no point");
        }
        InitPoints(points);
        // Has to follow InitPoints, which gives sets under 500 points the size 2.0: a cut file of
        // 40 points ends at 1.0.
        if (Is(extension, "cut")) {
            points->SetRenderType(RENDER_POLYLINES);
            points->SetRenderSize(1.0f);
        }
        points->UnlockIfCreator();
        return result;
    }

    struct TriangleRow {
        const char* extension;
        TriangleReader reader;
    };
    static const TriangleRow kTriangleRows[] = {
        {"tri", &CTriangulationParser::ReadBINFile},
        {"stl", &CTriangulationParser::ReadSTLFile},
        {"raw", &CTriangulationParser::ReadRAWFile},
    };
    for (const TriangleRow& row : kTriangleRows) {
        if (!Is(extension, row.extension))
            continue;
        CTriangulation* triangles = ReadNew(name, row.reader);
        if (!triangles)
            return {EModelFileRead::Unopened, "triangulation", "the triangle reader cannot open it"};
        // The STL reader publishes its mesh itself; a snapshot may hold it by now.
        triangles->UnlockIfCreator();
        return result;
    }

    if (Is(extension, "igs")) {
        CIgesParser parser;
        // The parser reports curves and surfaces, while points are noticed by the global list
        // having changed, so its count is taken before the import. A file with nothing but points
        // leaves both parser counts at zero and is accepted by this comparison.
        const int pointSetsBefore = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count;
        parser.ImportIGS(name.c_str());
        if (parser.GetCountImportCrv() == 0 && parser.GetCountImportSrf() == 0 &&
            CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count == pointSetsBefore)
            NothingIn(name, "it holds no curve, no surface and no points");
    } else if (Is(extension, "vuv")) {
        CWMQParser parser;
        parser.ImportVUV(name.c_str());
        parser.UnlockAll();
    } else if (Is(extension, "vec")) {
        CVector reader(kFreeEntity);
        reader.ReadFile(name.c_str());
    } else if (Is(extension, "nrb")) {
        // An empty NURBS file is an outcome here, not an exception as for point and IGES files,
        // and fitAllEntities stays false.
        if (!ReadNRB(name))
            result.outcome = EModelFileRead::Empty;
        else
            result.fitAllEntities = true;
    } else if (Is(extension, "tra")) {
        CTransform reader(kFreeEntity);
        CZPK_Array<CTransform*> made;
        // The transforms are gathered in made and unlocked after the whole file has been read.
        reader.ReadFromTraFile(name.c_str(), &made);
        for (int i = 0; i < made.Count(); ++i)
            made[i]->UnlockIfCreator();
    } else {
        result.outcome = EModelFileRead::NoReader;
    }
    return result;
}

void InitPoints(CPointSet* points)
{
    VUZ_FRAME_BEGIN("VUZ::CImport::InitPoints")
    if (!points)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "points", "Null Pointer");
    const int n = points->GetNumPts();
    if (n < 500) {
        points->SetRenderSize(2.0f);
        return;
    }
    // Sets of 500 to 1,000,000 points keep the settings they came with.
    if (n <= 1000000)
        return;
    // The added 1 keeps the drawn share below a million: 2,500,000 points give step 3 and about
    // 833,333 drawn points.
    const int step = n / 1000000 + 1;
    points->CheckSpace(PTS_DATA_STA | 0x001);
    for (int k = 0; k < points->GetNumSec(); ++k) {
        CPointSet_Section& section = points->GetSection(k);
        // The index starts again at 0 in each section, so a section's first point stays unmarked
        // and the total shown below is an approximation.
        for (int i = 0; i < section.GetNumPts(); ++i)
            if (i % step != 0)
                section.set_Sta(i, 1);
    }
    Output.ShowText("   of which approximately %d have been rendered.", n / step);
    VUZ_FRAME_END
}

} // namespace VUZ
