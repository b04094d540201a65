// The shape of the commands that work on each entity of one request of "1 or more" entities of a
// kind (ForEachVerified), values asked once after the verification; and of the extraction commands
// among them, one new model result per verified entity, filled and drawn (ExtractEach).
//
//     ExtractEach<CNURBS_Curve, CPointSet>({description, request, {3.0f, RENDER_POINTS}},
//         [](CNURBS_Curve& c, CScopedEntity<CPointSet>& points) { ... });
//
// The result exists before it is filled, so a failing fill leaves it in the model as far as it got
// (unlocked); a fill that empties the holder (DeleteEntity) leaves nothing and gets no display.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/VUZ_RealEntity.h"

namespace VUZ {

class CNURBS_Curve;
class CNURBS_Surface;
class CTriangulation;

// A render size and type given to a new result; a negative value leaves that setting as made.
struct sResultDisplay {
    float size = -1.0f;
    int type = -1;
};

inline void ApplyDisplay(CRealEntity& result, sResultDisplay display)
{
    if (display.size >= 0.0f)
        result.SetRenderSize(display.size);
    if (display.type >= 0)
        result.SetRenderType(static_cast<ERenderType>(display.type));
}

struct sExtractEach {
    const char* description;
    const char* request;
    sResultDisplay display;
};

// The request kind and the accessors of the verified entities of a source kind.
template <class S>
struct sVerifiedKind;
template <>
struct sVerifiedKind<CNURBS_Curve> {
    static constexpr CSelectionList::EntityType kind = CSelectionList::NURBS_Curve;
    static CNURBS_Curve* At(const CSelectionList& l, int i) { return l.Crvs(i); }
    static int Count(const CSelectionList& l) { return l.GetCrvListCount(); }
};
template <>
struct sVerifiedKind<CNURBS_Surface> {
    static constexpr CSelectionList::EntityType kind = CSelectionList::NURBS_Surface;
    static CNURBS_Surface* At(const CSelectionList& l, int i) { return l.Srfs(i); }
    static int Count(const CSelectionList& l) { return l.GetSurfListCount(); }
};
template <>
struct sVerifiedKind<CPointSet> {
    static constexpr CSelectionList::EntityType kind = CSelectionList::PointSet;
    static CPointSet* At(const CSelectionList& l, int i) { return l.Pts(i); }
    static int Count(const CSelectionList& l) { return l.GetPtsListCount(); }
};
template <>
struct sVerifiedKind<CTriangulation> {
    static constexpr CSelectionList::EntityType kind = CSelectionList::Triangulation;
    static CTriangulation* At(const CSelectionList& l, int i) { return l.Tris(i); }
    static int Count(const CSelectionList& l) { return l.GetTrisListCount(); }
};

// One new model result, filled by fill(holder), then drawn as given unless fill dropped it.
template <class R, class Fill>
void NewResult(sResultDisplay display, Fill&& fill)
{
    ModelEntity<R> result;
    fill(result);
    if (result)
        ApplyDisplay(*result, display);
}

// Every verified entity of the request, in the selection's order. ask() runs once after the
// verification (no value is asked when it fails); its answer goes to every each(source, answer).
template <class S, class Ask, class Each>
void ForEachVerified(const char* description, const char* request, Ask ask, Each each)
{
    using Kind = sVerifiedKind<S>;
    CSelectionList list(description);
    list.SetMultipleEntityRequest(Kind::kind, request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const auto answer = ask();
    for (int i = 0; i < Kind::Count(list); ++i)
        each(*Kind::At(list, i), answer);
}

template <class S, class Each>
void ForEachVerified(const char* description, const char* request, Each each)
{
    ForEachVerified<S>(
        description, request, [] { return 0; }, [&each](S& source, int) { each(source); });
}

// ask() as for ForEachVerified; its answer goes to every fill(source, holder, answer).
template <class S, class R, class Ask, class Fill>
void ExtractEach(const sExtractEach& how, Ask ask, Fill fill)
{
    ForEachVerified<S>(how.description, how.request, ask, [&](S& source, const auto& answer) {
        NewResult<R>(how.display, [&](CScopedEntity<R>& result) { fill(source, result, answer); });
    });
}

template <class S, class R, class Fill>
void ExtractEach(const sExtractEach& how, Fill fill)
{
    ExtractEach<S, R>(
        how, [] { return 0; }, [&](S& source, CScopedEntity<R>& result, int) { fill(source, result); });
}

} // namespace VUZ
