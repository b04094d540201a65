/*
 * Checks the current selection against the requests a command has queued, then gives indexed
 * access to the entities it found. A command adds its requests, calls VerifyRequestedEntities, and
 * after a true result reads entities, counts and lists through the accessors. The eight snapshot
 * pointers are the shared state: VerifyRequestedEntityType fills them, and Reset or the destructor
 * frees them. ForKind maps a kind number to its typed pointer, so loops over 0 to 7 need no code
 * per type.
 */
#include "VUZ/Commands/VUZ_SelectionList.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_Troubles.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

#include <type_traits>

namespace VUZ {

namespace detail {

// A selected-entities snapshot whose entries can be read without a warning and whose entities a
// command may destroy one by one.
template <class T>
class CSelectionSnapshot : public CEntityListSelected<T> {
public:
    CSelectionSnapshot() = default;

    // An index outside 0 to m_count - 1 gives nullptr, and so does an entry emptied by DestroyAt,
    // so callers must test the result. The this-> is required: the base depends on T, and plain
    // lookup would not find its members.
    T* At(int i) const { return i >= 0 && i < this->m_count ? this->m_entities[i] : nullptr; }
    const CZPK_ObjectList<T>* List() const { return this->m_pObjectList; }

    void DestroyAt(int i) { this->DeleteAt(i); }
};

} // namespace detail

namespace {

// Lets the accessors treat a kind without a snapshot like an empty one, so callers need not know
// which kinds were requested.
template <class T>
T* At(const detail::CSelectionSnapshot<T>* snapshot, int i)
{
    return snapshot ? snapshot->At(i) : nullptr;
}

template <class T>
int CountOf(const detail::CSelectionSnapshot<T>* snapshot)
{
    return snapshot ? snapshot->Size() : 0;
}

template <class T>
const CZPK_ObjectList<T>* ListOf(const detail::CSelectionSnapshot<T>* snapshot)
{
    return snapshot ? snapshot->List() : nullptr;
}

} // namespace

// The snapshot pointers have no initializers in the class, so Init must run here before anything
// reads or deletes them.
CSelectionList::CSelectionList(const char* description) : m_Description(description ? description : "") { Init(); }

CSelectionList::~CSelectionList() { Free(); }

// Hands f the member itself, so f can assign it as well as read it. The pointer type differs from
// case to case, so f has to be a generic callable that compiles for all eight. Init and Free rely
// on the kinds being 0 to 7 without gaps.
template <class F>
void CSelectionList::ForKind(int kind, F&& f)
{
    switch (kind) {
    case Triangulation: f(m_pTris); break;
    case PointSet: f(m_pPts); break;
    case NURBS_Curve: f(m_pCrvs); break;
    case NURBS_Surface: f(m_pSrfs); break;
    case LineSet: f(m_pLins); break;
    case Vector: f(m_pVecs); break;
    case RealEntity: f(m_pEnts); break;
    case Transform: f(m_pTrns); break;
    default: break;
    }
}

// Nulls the pointers without freeing what they point to, so on a list in use it has to follow
// Free, as in Reset.
void CSelectionList::Init()
{
    for (int kind = 0; kind < 8; ++kind)
        ForKind(kind, [](auto*& snapshot) { snapshot = nullptr; });
}

// Leaves the pointers dangling. The destructor can stop there, but any other caller must run Init
// before an accessor or a second Free.
void CSelectionList::Free()
{
    // Each snapshot unlocks its entities under the entity-access lock.
    for (int kind = 0; kind < 8; ++kind)
        ForKind(kind, [](auto*& snapshot) { delete snapshot; });
}

void CSelectionList::Reset()
{
    Free();
    Init();
}

void CSelectionList::SetMultipleEntityRequest(EntityType kind, const char* prompt, int count)
{
    SetMultipleEntityRequest(kind, prompt, count, count);
}

// Several requests may name the same kind, and then the order of the calls matters, because
// verification applies the maximum of the last one.
void CSelectionList::SetMultipleEntityRequest(EntityType kind, const char* prompt, int minimum, int maximum)
{
    info_struct request;
    request.kind = kind;
    request.minimum = minimum;
    request.maximum = maximum;
    request.prompt = prompt ? prompt : "";
    m_Requests.PushBack(request);
}

const char* CSelectionList::KindName(int kind)
{
    // Indexed by the enum value, so the order must follow EntityType.
    static const char* const kNames[] = {"Triangulation", "Pointset", "NURBS Curve", "NURBS Surface",
                                         "Lineset",       "Vector",   "Real Entity", "Transformation"};
    return kind >= 0 && kind < 8 ? kNames[kind] : "Unknown";
}

void CSelectionList::PrintHelpMessage() const
{
    NoteTrouble(); // the command does not run on this selection
    Output.ShowText("%s", m_Description.GetString());
    Output.ShowText("Entity requirements and order:");
    for (int i = 0; i < m_Requests.Count(); ++i) {
        const info_struct& r = m_Requests[i];
        const bool bounded = r.maximum != kNoUpperBound;
        CZPK_String name(KindName(r.kind));
        // A range of 1 to 3 prints the plural, while 1 without an upper bound stays singular
        // because the sentinel maximum is not counted.
        if (r.minimum > 1 || (bounded && r.maximum > 1))
            name += "s";
        if (r.minimum == r.maximum)
            Output.ShowText(" %d %s => %s", r.minimum, name.GetString(), r.prompt.GetString());
        else if (!bounded)
            Output.ShowText(" Min %d %s => %s", r.minimum, name.GetString(), r.prompt.GetString());
        else
            Output.ShowText("Min %d  Max %d %s => %s", r.minimum, r.maximum, name.GetString(), r.prompt.GetString());
    }
}

// Tests one kind's selected count against all requests for that kind together. A kind nobody
// requested passes without a snapshot, so selecting such entities does not fail the command. The
// pointer is overwritten, so Reset must have run first or the old snapshot would leak.
bool CSelectionList::VerifyRequestedEntityType(EntityType kind)
{
    CZPK_Array<int> positions;
    for (int i = 0; i < m_Requests.Count(); ++i)
        if (m_Requests[i].kind == kind)
            positions.PushBack(i);
    if (positions.Count() == 0)
        return true;
    int n = 0;
    ForKind(kind, [&n](auto*& snapshot) {
        // Dereferencing the pointer yields a reference type, which new cannot create, so the
        // reference is stripped. The snapshot stays in the member even if the count fails below.
        snapshot = new std::remove_reference_t<decltype(*snapshot)>;
        n = snapshot->Size();
    });
    // Earlier requests take exactly their minimum, the last one the rest within its range.
    int64_t sum = 0;
    for (int k = 0; k + 1 < positions.Count(); ++k) {
        sum += m_Requests[positions[k]].minimum;
        if (n < sum)
            return false;
    }
    // With a request for exactly 1 followed by one for 2 to 4 of the same kind, sum is 1 here: 3
    // to 5 selected entities pass, 2 is too few and 6 too many.
    const info_struct& last = m_Requests[positions[positions.Count() - 1]];
    if (n < sum + last.minimum)
        return false;
    return last.maximum == kNoUpperBound || n <= sum + last.maximum;
}

bool CSelectionList::VerifyRequestedEntities()
{
    if (m_Requests.Count() == 0)
        return false;
    Reset();
    // A kind left out of this list would be accepted unchecked and have no snapshot. The first
    // mismatch ends the loop, and snapshots taken up to then stay until the next Reset or the
    // destructor.
    static constexpr EntityType kOrder[] = {PointSet, Triangulation, NURBS_Surface, LineSet,
                                            Vector,   NURBS_Curve,   Transform,     RealEntity};
    for (EntityType kind : kOrder) {
        if (!VerifyRequestedEntityType(kind)) {
            // Named so that it lives until the return and spans the help output.
            const CZPK_CommandWindow::CFailedStep failedStep;
            PrintHelpMessage();
            return false;
        }
    }
    return true;
}

CTriangulation* CSelectionList::Tris(int i) const { return At(m_pTris, i); }
CPointSet* CSelectionList::Pts(int i) const { return At(m_pPts, i); }
CNURBS_Curve* CSelectionList::Crvs(int i) const { return At(m_pCrvs, i); }
CNURBS_Surface* CSelectionList::Srfs(int i) const { return At(m_pSrfs, i); }
CLineSet* CSelectionList::Lins(int i) const { return At(m_pLins, i); }
CVector* CSelectionList::Vecs(int i) const { return At(m_pVecs, i); }
CRealEntity* CSelectionList::Ents(int i) const { return At(m_pEnts, i); }
CTransform* CSelectionList::Trns(int i) const { return At(m_pTrns, i); }

int CSelectionList::GetTrisListCount() const { return CountOf(m_pTris); }
int CSelectionList::GetPtsListCount() const { return CountOf(m_pPts); }
int CSelectionList::GetCrvListCount() const { return CountOf(m_pCrvs); }
int CSelectionList::GetSurfListCount() const { return CountOf(m_pSrfs); }
int CSelectionList::GetLineListCount() const { return CountOf(m_pLins); }
int CSelectionList::GetVecListCount() const { return CountOf(m_pVecs); }
int CSelectionList::GetEntListCount() const { return CountOf(m_pEnts); }
int CSelectionList::GetTrnListCount() const { return CountOf(m_pTrns); }

const CZPK_ObjectList<CTriangulation>* CSelectionList::GetTrisList() const { return ListOf(m_pTris); }
const CZPK_ObjectList<CPointSet>* CSelectionList::GetPtsList() const { return ListOf(m_pPts); }
const CZPK_ObjectList<CNURBS_Curve>* CSelectionList::GetCrvList() const { return ListOf(m_pCrvs); }
const CZPK_ObjectList<CNURBS_Surface>* CSelectionList::GetSurfList() const { return ListOf(m_pSrfs); }
const CZPK_ObjectList<CLineSet>* CSelectionList::GetLineList() const { return ListOf(m_pLins); }
const CZPK_ObjectList<CVector>* CSelectionList::GetVecList() const { return ListOf(m_pVecs); }
const CZPK_ObjectList<CRealEntity>* CSelectionList::GetEntList() const { return ListOf(m_pEnts); }
const CZPK_ObjectList<CTransform>* CSelectionList::GetTrnList() const { return ListOf(m_pTrns); }

// An empty selection also gives true. The counts come from the snapshots, so a selected kind that
// was not requested does not show up here.
bool CSelectionList::IsUniqueEntityTypeSelected() const
{
    const int counts[] = {CountOf(m_pTris), CountOf(m_pPts),  CountOf(m_pCrvs), CountOf(m_pLins),
                          CountOf(m_pSrfs), CountOf(m_pVecs), CountOf(m_pTrns)};
    int kinds = 0;
    for (int c : counts)
        kinds += c > 0 ? 1 : 0;
    return kinds <= 1;
}

void CSelectionList::DestroyVerified(EntityType kind, int index)
{
    ForKind(kind, [index](auto* snapshot) {
        // The pointer is null when the kind was not requested or not yet verified.
        if (snapshot)
            snapshot->DestroyAt(index);
    });
}

} // namespace VUZ
