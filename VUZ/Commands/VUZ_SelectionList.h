// How a command states the entities it works on and checks the current selection against it:
// one request per kind with a count range; verification takes a locked snapshot of the selected
// entities of each requested kind, and the selection list's end releases them.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CRealEntity;
class CPointSet;
class CTriangulation;
class CNURBS_Curve;
class CNURBS_Surface;
class CLineSet;
class CVector;
class CTransform;
template <class T>
class CZPK_ObjectList;
namespace detail {
template <class T>
class CSelectionSnapshot;
}

class VUZ_API CSelectionList {
public:
    enum EntityType : int32_t {
        Triangulation = 0,
        PointSet = 1,
        NURBS_Curve = 2,
        NURBS_Surface = 3,
        LineSet = 4,
        Vector = 5,
        RealEntity = 6,
        Transform = 7,
    };
    static constexpr int32_t kNoUpperBound = 2147483647;

    struct info_struct {
        EntityType kind = Triangulation;
        int32_t minimum = 0;
        int32_t maximum = 0;
        CZPK_String prompt;
    };

    explicit CSelectionList(const char* description);
    ~CSelectionList();
    CSelectionList(const CSelectionList&) = delete;
    CSelectionList& operator=(const CSelectionList&) = delete;

    void SetMultipleEntityRequest(EntityType kind, const char* prompt, int count);
    void SetMultipleEntityRequest(EntityType kind, const char* prompt, int minimum, int maximum);
    // False, with the help message, when the selection does not match; false silently without requests.
    bool VerifyRequestedEntities();
    void PrintHelpMessage() const;

    CTriangulation* Tris(int i) const;
    CPointSet* Pts(int i) const;
    CNURBS_Curve* Crvs(int i) const;
    CNURBS_Surface* Srfs(int i) const;
    CLineSet* Lins(int i) const;
    CVector* Vecs(int i) const;
    CRealEntity* Ents(int i) const;
    CTransform* Trns(int i) const;

    int GetTrisListCount() const;
    int GetPtsListCount() const;
    int GetCrvListCount() const;
    int GetSurfListCount() const;
    int GetLineListCount() const;
    int GetVecListCount() const;
    int GetEntListCount() const;
    int GetTrnListCount() const;

    const CZPK_ObjectList<CTriangulation>* GetTrisList() const;
    const CZPK_ObjectList<CPointSet>* GetPtsList() const;
    const CZPK_ObjectList<CNURBS_Curve>* GetCrvList() const;
    const CZPK_ObjectList<CNURBS_Surface>* GetSurfList() const;
    const CZPK_ObjectList<CLineSet>* GetLineList() const;
    const CZPK_ObjectList<CVector>* GetVecList() const;
    const CZPK_ObjectList<CRealEntity>* GetEntList() const;
    const CZPK_ObjectList<CTransform>* GetTrnList() const;

    // True when at most one specific kind (all but "any entity") has verified entities.
    bool IsUniqueEntityTypeSelected() const;
    // Releases the snapshots; the requests stay.
    void Reset();
    // For a handler that replaces its source: deletes the verified entity under the entity-access
    // lock and nulls its entry (the accessor then gives null, the count stays). Other positions
    // do nothing.
    void DestroyVerified(EntityType kind, int index);

    // The kind's name in the help message; "Unknown" outside the kinds.
    static const char* KindName(int kind);

private:
    void Free();
    void Init();
    bool VerifyRequestedEntityType(EntityType kind);
    // Calls f with the kind's snapshot pointer (by reference); nothing outside the kinds.
    template <class F>
    void ForKind(int kind, F&& f);

    CZPK_String m_Description;
    CZPK_Array<info_struct> m_Requests;
    detail::CSelectionSnapshot<CTriangulation>* m_pTris;
    detail::CSelectionSnapshot<CPointSet>* m_pPts;
    detail::CSelectionSnapshot<CNURBS_Curve>* m_pCrvs;
    detail::CSelectionSnapshot<CNURBS_Surface>* m_pSrfs;
    detail::CSelectionSnapshot<CLineSet>* m_pLins;
    detail::CSelectionSnapshot<CVector>* m_pVecs;
    detail::CSelectionSnapshot<CRealEntity>* m_pEnts;
    detail::CSelectionSnapshot<CTransform>* m_pTrns;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CSelectionList::info_struct, "struct VUZ::CSelectionList::info_struct")
