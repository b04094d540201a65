/*
 * Writes the selected entities to files. A command takes its selection, gets a file name from the
 * script's next word or from a dialog, shows where it will write, refuses a name this run has
 * read, and lets the ending pick the writer. In a script one name means one file, so ExportByType
 * chooses a single writer for it; outside a script each kind present asks for its own file. The
 * overloads without a name ask through AskAndExport and pass the answer to those with a name,
 * which do the writing. ExportSelectedIGES gets its name from the caller instead.
 */
#include "VUZ/Commands/Export/Export.h"

#include <strings.h>

#include <string>
#include <vector>

#include "VUZ/System/VUZ_ScriptFolder.h"
#include "VUZ/Commands/Import/Import.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/IgesParser.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

namespace {

constexpr const char* kPrompt = "To be exported.";

// The name's last three characters; none for a shorter name.
std::string Extension(const std::string& name)
{
    // No dot is looked for: "part.vuv" and "partvuv" both give "vuv". The writers are chosen by
    // this, while NothingToWrite words its error by Ending, which does need the dot.
    return name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
}

bool Is(const std::string& extension, const char* ending)
{
    // Case is ignored, so "STL" matches "stl". The whole text must agree, and the empty extension
    // of a short name matches no real ending.
    return strcasecmp(extension.c_str(), ending) == 0;
}

// The script's next word, the name to write; false when it lies outside the script's folder
// (refused, as an error of the step).
bool NextName(const char* command, std::string* name)
{
    *name = CZPK_Input::ScriptAnswer("the name of the file to write").GetString();
    // An empty answer is not put to ScriptMayWrite and counts as a name here.
    return name->empty() || ScriptMayWrite(command, *name);
}

// The ending the name has: what follows the last dot of its last part; empty when it has none.
std::string Ending(const std::string& name)
{
    // A dot in a folder's name must not count: "v1.2/part" has its last dot before the last slash
    // and gives an empty ending. "part." gives an empty one too, and "part.old.igs" gives "igs".
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == name.size())
        return {};
    return name.substr(dot + 1);
}

// Shown in two of the errors of NothingToWrite. The text is kept by hand, so an ending added to
// the tests in ExportByType or to the rows in ExportPoints has to be added here as well.
constexpr const char* kEndingsWritten =
    "the endings written are vuv (any kind), tri, stl and raw (triangulations), bin, dat, asc, asd and cut "
    "(point sets) and igs and nrb (NURBS)";

// An export over a file this run read would lose it: refused, and the step has failed.
bool OverInput(const std::string& name)
{
    // False lets the caller go on. After true the caller must write nothing, as the error has
    // already been told.
    if (!CImport::IsRunInput(name))
        return false;
    // The object has a name so that it lives until the function returns; an unnamed temporary
    // would be gone before the error is told.
    const CZPK_CommandWindow::CFailedStep failedStep;
    Output.Error("Nothing exported to %s: this run read that file, and an export never replaces its input",
                 PrintableText(name).c_str());
    return true;
}

// "1 triangulation", "2 point sets and 1 vector", "nothing": what a selection holds, by kind.
std::string SelectionText(const CSelectionList& list)
{
    const struct {
        int count;
        const char *one, *many;
    } kinds[] = {
        {list.GetTrisListCount(), "triangulation", "triangulations"},
        {list.GetPtsListCount(), "point set", "point sets"},
        {list.GetVecListCount(), "vector", "vectors"},
        {list.GetLineListCount(), "line set", "line sets"},
        {list.GetCrvListCount(), "NURBS curve", "NURBS curves"},
        {list.GetSurfListCount(), "NURBS surface", "NURBS surfaces"},
        {list.GetTrnListCount(), "transform", "transforms"},
    };
    // Kinds with a count of 0 are left out first, so that the joining below knows which part is
    // the last one.
    std::vector<std::string> parts;
    for (const auto& k : kinds)
        if (k.count > 0)
            parts.push_back(std::to_string(k.count) + " " + (k.count == 1 ? k.one : k.many));
    if (parts.empty())
        return "nothing";
    std::string text = parts.front();
    // The last part is joined by "and", the ones before it by commas. With three parts, i = 1
    // gives ", " and i = 2 gives " and ": "1 triangulation, 2 point sets and 1 vector".
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

// The writer the ending chose found nothing of its kind selected: nothing is written, and the
// step has failed. ending is the one the writer's row stands for: a name with another ending (or
// none) came by the row that takes every other, and is told so with the endings that are written.
void NothingToWrite(const std::string& name, const char* writes, const CSelectionList& list, const char* ending)
{
    // Declared before the branches so that it is alive whichever of the three errors is told.
    const CZPK_CommandWindow::CFailedStep failedStep;
    const std::string has = Ending(name);
    const std::string holds = SelectionText(list);
    if (has.empty())
        Output.Error("Nothing exported to %s: the name has no ending (%s), and the selection holds %s",
                     PrintableText(name).c_str(), kEndingsWritten, holds.c_str());
    else if (ending && Is(has, ending))
        Output.Error("Nothing exported to %s: the ending \"%s\" writes %s, and the selection holds %s",
                     PrintableText(name).c_str(), has.c_str(), writes, holds.c_str());
    else
        Output.Error("Nothing exported to %s: no writer takes the ending \"%s\" (%s), and the selection holds %s",
                     PrintableText(name).c_str(), has.c_str(), kEndingsWritten, holds.c_str());
}

// A container of the entities get(0) ... get(count - 1), under the built-in default key.
template <class Get>
void WriteContainer(const std::string& name, int count, Get get)
{
    // One parser gathers the entities and writes once, so they share a single file. A count of 0
    // still reaches ExportVUV with nothing pushed; testing for an empty selection is left to the
    // callers.
    CWMQParser parser;
    for (int i = 0; i < count; ++i)
        parser.PushEnts(get(i));
    parser.ExportVUV(name.c_str(), CWMQ_Encryption_Key()); // a failure is told as an error
}

template <class T>
const CZPK_ObjectList<T>& OrEmpty(const CZPK_ObjectList<T>* list)
{
    // Static because a reference to it is returned: a local list would be gone when the caller
    // reads it. It is const, so the calls for one T can share it.
    static const CZPK_ObjectList<T> empty;
    return list ? *list : empty;
}

} // namespace

CExportEntities::CExportEntities() : CSelectionList("This command will export entities to a file.")
{
    const EntityType kinds[] = {Triangulation, PointSet, Vector, LineSet, NURBS_Curve, NURBS_Surface, RealEntity,
                                Transform};
    // The minimum of 0 lets a kind be absent from the selection. Callers look at the counts
    // afterwards, which is why the result of VerifyRequestedEntities is not used.
    for (EntityType kind : kinds)
        SetMultipleEntityRequest(kind, kPrompt, 0, kNoUpperBound);
    VerifyRequestedEntities();
    // Each comparison adds 0 or 1. Curves and surfaces are summed before the test because they go
    // to one NURBS file: two curves and three surfaces make one kind, and a point set beside them
    // makes two.
    m_iKinds = (GetTrisListCount() > 0) + (GetPtsListCount() > 0) + (GetVecListCount() > 0) +
               (GetLineListCount() > 0) + (GetCrvListCount() + GetSurfListCount() > 0) + (GetTrnListCount() > 0);
}

CExport::~CExport() = default;

template <class Named>
void CExport::AskAndExport(int count, const char* filter, const char* message, Named named)
{
    // With nothing of the kind selected it leaves before any question. ExportByType relies on
    // this: it calls the export of each kind in turn, and only those present ask for a name.
    if (count <= 0)
        return;
    std::string chosen;
    if (vuz_app.IsInScript()) {
        // Each call takes one more word of the script, so a caller that exports several kinds this
        // way needs a name for each.
        if (!NextName("FileExportByType", &chosen))
            return;
    } else {
        CZPK_String picked;
        // When the dialog gives no name the export ends here, before any message and without
        // calling named.
        if (!CZPK_Input::OutputFileDlg(CZPK_String("vuv"), CZPK_String(filter), &picked, nullptr))
            return;
        chosen = picked.GetString();
    }
    // A script's export says where it writes, as the dialog's does.
    Output.ShowText(message, PrintableText(chosen).c_str());
    // The check has to come before named, which is what opens and replaces the file.
    if (!OverInput(chosen))
        named(chosen);
}

void CExport::ExportAll()
{
    VUZ_FRAME_BEGIN("VUZ::CExport::ExportAll")
    if (!vuz_app.IsInScript()) {
        // Declared outside the inner block because the answer is needed after kinds is gone.
        bool single = false;
        {
            // The block ends the life of this selection before the one below is made. Its lists
            // hold their entities locked, and the request for any real entity would find none
            // while they do.
            CExportEntities kinds;
            single = kinds.GetKindCount() == 1;
            if (single)
                ExportByType(kinds);
        }
        if (single)
            return;
    }
    CSelectionList list("This command will export the selected entity(s).");
    // At least one entity is required here, unlike the requests in CExportEntities, so an empty
    // selection ends the command before a name is asked for.
    list.SetMultipleEntityRequest(CSelectionList::RealEntity, kPrompt, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    if (vuz_app.IsInScript()) {
        std::string name;
        // The script's word is taken only after the selection has been verified; when that fails,
        // the word is left unread.
        if (NextName("FileExportAll", &name)) {
            Output.ShowText("Exporting VUV to %s", PrintableText(name).c_str());
            if (!OverInput(name))
                ExportVUV(list, name);
        }
    } else {
        ExportVUV(list);
    }
    VUZ_FRAME_END
}

void CExport::ExportByType()
{
    VUZ_FRAME_BEGIN("VUZ::CExport::ExportByType")
    CExportEntities list;
    // Without a script the kinds are asked for one by one. The rest of the function serves a
    // script, where a single name and its ending decide what is written.
    if (!vuz_app.IsInScript()) {
        ExportByType(list);
        return;
    }
    std::string name;
    if (!NextName("FileExportByType", &name))
        return;
    // The same tests choose the message here and the writer below, and the two must agree: an
    // ending that moves to another writer has to move in both.
    const std::string extension = Extension(name);
    // The message of the writer the ending chose, as the dialogs give it.
    const char* message = Is(extension, "vuv")                             ? "Exporting VUV to %s"
                          : (Is(extension, "igs") || Is(extension, "nrb")) ? "Exporting NURBS to %s"
                          : (Is(extension, "tri") || Is(extension, "raw") || Is(extension, "stl"))
                              ? "Exporting triangles to %s"
                              : "Exporting points to %s";
    Output.ShowText(message, PrintableText(name).c_str());
    // Tested before the branches, so the one check covers all the writers below.
    if (OverInput(name))
        return;
    if (Is(extension, "vuv")) {
        // Every selected real entity. The kinds' snapshots hold the entities locked, so that the
        // request for any real entity finds none: they are let go and taken again whole.
        list.Reset();
        CSelectionList all("This command will export entities to a file.");
        // A minimum of 0 leaves an empty selection to the count below, where NothingToWrite can
        // name the file and its ending in the error.
        all.SetMultipleEntityRequest(CSelectionList::RealEntity, kPrompt, 0, CSelectionList::kNoUpperBound);
        all.VerifyRequestedEntities();
        if (all.GetEntListCount() == 0)
            NothingToWrite(name, "every selected entity into a container", all, "vuv");
        else
            ExportVUV(all, name);
    } else if (Is(extension, "igs") || Is(extension, "nrb"))
        ExportNurbs(list, name);
    else if (Is(extension, "tri") || Is(extension, "raw") || Is(extension, "stl"))
        ExportTriangles(list, name);
    else
        ExportPoints(list, name);
    VUZ_FRAME_END
}

void CExport::ExportByType(CExportEntities& list)
{
    // The order of these calls is the order in which the dialogs appear. Leaving one dialog
    // without a name skips that kind only; the next call still asks.
    ExportTriangles(list);
    ExportPoints(list);
    ExportVectors(list);
    ExportLineSets(list);
    ExportNurbs(list);
    ExportTransform(list);
}

void CExport::ExportPoints(CExportEntities& list)
{
    // The lambda holds list by reference. That is enough because AskAndExport calls it before
    // returning and does not keep it.
    AskAndExport(list.GetPtsListCount(),
                 "VUV Points (*.vuv)|*.vuv|Binary Points (*.bin)|*.bin|DAT Points (*.dat)|*.dat|ASCII Points "
                 "(*.asc)|*.asc|Sorvane Points (*.asd)|*.asd|Sorvane MC Path (*.cut)|*.cut||",
                 "Exporting points to %s", [&](const std::string& name) { ExportPoints(list, name); });
}

void CExport::ExportPoints(CExportEntities& list, const std::string& name)
{
    const std::string extension = Extension(name);
    const int n = list.GetPtsListCount();
    using Kind = CPointSetParser::EPointFile;
    struct sRow {
        const char* ending;
        Kind kind;
        const char* writes;
    };
    // The last row takes every other ending.
    static const sRow kRows[] = {
        {"vuv", Kind::DAT, "point sets into a container"},
        {"bin", Kind::BIN, "point sets as a BIN point file"},
        {"asc", Kind::ASC, "point sets as an ASC point file"},
        {"asd", Kind::ASD, "point sets as an ASD point file"},
        {"cut", Kind::CUT, "point sets as a CUT point file"},
        {"", Kind::DAT, "point sets as a DAT point file"},
    };
    // The loop has no bounds test: it stops at the row with the empty ending, which must therefore
    // stay last. "part.xyz" passes the five named rows and ends there with Kind::DAT.
    const sRow* row = kRows;
    while (*row->ending && !Is(extension, row->ending))
        ++row;
    if (n == 0) {
        // The last row stands for several endings, and NothingToWrite needs one to compare with.
        // "txt" is named as itself so that it is told as a DAT writer's ending; "xyz" is compared
        // with "dat", differs, and is told that no writer takes it.
        const char* ending = *row->ending ? row->ending : (Is(Ending(name), "txt") ? "txt" : "dat");
        NothingToWrite(name, row->writes, list, ending);
        return;
    }
    // This ending leaves before WritePointFile, so the kind in its row is never used; the row
    // serves the error text above.
    if (Is(extension, "vuv")) {
        WriteContainer(name, n, [&](int i) { return list.Pts(i); });
        return;
    }
    // All the sets in one file, written once: a failure leaves the old file whole.
    std::vector<const CPointSet*> sets;
    for (int i = 0; i < n; ++i)
        sets.push_back(list.Pts(i));
    CPointSetParser().WritePointFile(CZPK_String(name.c_str()), row->kind, sets);
}

void CExport::ExportTriangles(CExportEntities& list)
{
    AskAndExport(list.GetTrisListCount(),
                 "VUV Triangles (*.vuv)|*.vuv|Binary Triangles (*.tri)|*.tri|STL Triangles (*.stl)|*.stl|Raw "
                 "Triangles (*.raw)|*.raw||",
                 "Exporting triangles to %s", [&](const std::string& name) { ExportTriangles(list, name); });
}

void CExport::ExportTriangles(CExportEntities& list, const std::string& name)
{
    const std::string extension = Extension(name);
    const int n = list.GetTrisListCount();
    if (n == 0) {
        // A known ending is passed back as itself, so NothingToWrite finds it equal and says what
        // it writes. Others are compared with "tri", the ending of the binary writer that takes
        // them.
        NothingToWrite(name,
                       Is(extension, "vuv")   ? "triangulations into a container"
                       : Is(extension, "raw") ? "triangulations as a RAW file"
                       : Is(extension, "stl") ? "triangulations as an STL file"
                                              : "triangulations as a binary triangle file",
                       list, Is(extension, "vuv") || Is(extension, "raw") || Is(extension, "stl") ? extension.c_str()
                                                                                                : "tri");
        return;
    }
    if (Is(extension, "vuv")) {
        WriteContainer(name, n, [&](int i) { return list.Tris(i); });
        return;
    }
    CTriangulationParser parser;
    // The triangulations go to the same name one after another, and the first failure ends the
    // function. The warning after the loop is thus reached only when every write succeeded.
    for (int i = 0; i < n; ++i) {
        const CTriangulation& t = *list.Tris(i);
        bool written;
        if (Is(extension, "raw"))
            written = parser.WriteRAWFile(name.c_str(), t);
        else if (Is(extension, "stl"))
            written = parser.WriteSTLFile(name.c_str(), t, nullptr);
        else
            written = parser.WriteBINFile(name.c_str(), t);
        // The writer told why, as an error.
        if (!written)
            return;
    }
    // Each write replaces the file.
    if (n > 1)
        Output.Warning("Only the last of %d triangulations is kept in %s", n, PrintableText(name).c_str());
}

void CExport::ExportVectors(CExportEntities& list)
{
    AskAndExport(list.GetVecListCount(), "VUV Vectors (*.vuv)|*.vuv|Vector Files (*.vec)|*.vec|TXT Files (*.txt)|*.txt||",
                 "Exporting vectors to %s", [&](const std::string& name) { ExportVectors(list, name); });
}

void CExport::ExportVectors(CExportEntities& list, const std::string& name)
{
    const int n = list.GetVecListCount();
    if (Is(Extension(name), "vuv")) {
        WriteContainer(name, n, [&](int i) { return list.Vecs(i); });
        return;
    }
    COutputFileStream out;
    if (!out.Open(name.c_str()))
        return;
    // The 6 digits a standard stream starts with would turn 1234.56789 into 1234.57.
    out.precision(16);
    for (int i = 0; i < n; ++i) {
        const CVector& v = *list.Vecs(i);
        const CPoint3d& o = v.GetOrigin();
        const CPoint3d& d = v.GetDirection();
        // One vector a line, in the order of the selection: origin, direction and magnitude, seven
        // numbers with single spaces between them.
        out << o.x << ' ' << o.y << ' ' << o.z << ' ' << d.x << ' ' << d.y << ' ' << d.z << ' ' << v.GetMagnitude()
            << '\n';
    }
    out.Commit(); // a failure is told as an error; the old file stays
}

void CExport::ExportLineSets(CExportEntities& list)
{
    AskAndExport(list.GetLineListCount(), "VUV LineSet (*.vuv)|*.vuv||", "Exporting VUV to %s",
                 [&](const std::string& name) { ExportLineSets(list, name); });
}

void CExport::ExportLineSets(CExportEntities& list, const std::string& name)
{
    // The ending is not looked at: line sets are written as a container under whatever name is
    // given.
    WriteContainer(name, list.GetLineListCount(), [&](int i) { return list.Lins(i); });
}

void CExport::ExportNurbs(CExportEntities& list)
{
    // Both counts are added so that one question covers curves and surfaces, and a selection with
    // only one of the two still gets it.
    AskAndExport(list.GetCrvListCount() + list.GetSurfListCount(),
                 "VUV Nurbs (*.vuv)|*.vuv|IGES Files (*.igs)|*.igs|NRB File (*.nrb)|*.nrb||", "Exporting NURBS to %s",
                 [&](const std::string& name) { ExportNurbs(list, name); });
}

void CExport::ExportNurbs(CExportEntities& list, const std::string& name)
{
    const std::string extension = Extension(name);
    const int curves = list.GetCrvListCount();
    if (curves + list.GetSurfListCount() == 0) {
        NothingToWrite(name,
                       Is(extension, "igs")   ? "NURBS curves and surfaces as an IGES file"
                       : Is(extension, "nrb") ? "NURBS curves and surfaces as a NURBS text file"
                                              : "NURBS curves and surfaces into a container",
                       list, Is(extension, "igs") || Is(extension, "nrb") ? extension.c_str() : "vuv");
        return;
    }
    if (Is(extension, "vuv")) {
        // One index runs over the curves and then the surfaces. With two curves and three
        // surfaces, i = 0 and 1 give Crvs(0) and Crvs(1), and i = 2 to 4 give Srfs(0) to Srfs(2).
        // The return type and the cast are spelled out because the two branches yield pointers to
        // different classes.
        WriteContainer(name, curves + list.GetSurfListCount(), [&](int i) -> CRealEntity* {
            return i < curves ? static_cast<CRealEntity*>(list.Crvs(i)) : list.Srfs(i - curves);
        });
    } else if (Is(extension, "igs")) {
        // Either list may be missing when only the other kind is selected. OrEmpty turns a null
        // pointer into an empty list, since the parser is given references. Surfaces come before
        // curves in the arguments.
        CIgesParser().ExportIGS(name.c_str(), OrEmpty(list.GetSurfList()), OrEmpty(list.GetCrvList()));
    } else if (Is(extension, "nrb")) {
        CNurbsParser().Export(name.c_str(), OrEmpty(list.GetSurfList()), OrEmpty(list.GetCrvList()));
    } else {
        // Reached with NURBS selected and an ending outside the three above. Nothing is written
        // and the step counts as failed, though the message is a warning.
        const CZPK_CommandWindow::CFailedStep failedStep;
        Output.Warning("Unknown NURBS file type: %s", PrintableText(name).c_str());
    }
}

void CExport::ExportTransform(CExportEntities& list)
{
    AskAndExport(list.GetTrnListCount(), "VUV Transform (*.vuv)|*.vuv|Transform (*.tra)|*.tra|", "Exporting VUV to %s",
                 [&](const std::string& name) { ExportTransform(list, name); });
}

void CExport::ExportTransform(CExportEntities& list, const std::string& name)
{
    if (Is(Extension(name), "vuv")) {
        WriteContainer(name, list.GetTrnListCount(), [&](int i) { return list.Trns(i); });
        return;
    }
    // This transform is only the object to call WriteToTraFile on; the transforms to write come
    // from the list. Any ending but "vuv" is written this way.
    CTransform writer(kFreeEntity);
    writer.WriteToTraFile(name.c_str(), OrEmpty(list.GetTrnList()));
}

void CExport::ExportVUV(CSelectionList& list)
{
    AskAndExport(list.GetEntListCount(), "VUV (*.vuv)|*.vuv||", "Exporting VUV to %s",
                 [&](const std::string& name) { ExportVUV(list, name); });
}

void CExport::ExportVUV(CSelectionList& list, const std::string& name)
{
    // Takes the list of all entities whatever their kind, and writes a container whatever the
    // ending.
    WriteContainer(name, list.GetEntListCount(), [&](int i) { return list.Ents(i); });
}

void CExport::ExportSelectedIGES(const std::string& name)
{
    VUZ_FRAME_BEGIN("VUZ::CExport::ExportSelectedIGES")
    CSelectionList list("This command will export selected NURBS Curve(s) & NURBS Surface(s) to a file.");
    // Each kind has a minimum of 0 because either one alone is enough. That at least one entity is
    // there is tested on the two counts together below.
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "To be exported", 0, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be exported", 0, CSelectionList::kNoUpperBound);
    list.VerifyRequestedEntities();
    if (list.GetCrvListCount() == 0 && list.GetSurfListCount() == 0) {
        Output.Warning("Select atleast one curve or one surface to export");
        return;
    }
    CIgesParser().ExportIGS(name.c_str(), OrEmpty(list.GetSurfList()), OrEmpty(list.GetCrvList()));
    VUZ_FRAME_END
}

} // namespace VUZ
