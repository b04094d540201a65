// The part the NURBS curve and surface entities share: their record (Data), their render hooks and
// their class list, with the steps they take alike: the two constructor forms of the list part,
// the first and last steps (framed in the entity's own name), joining the list once complete, the
// centre and extent from the entity's cache, drawing through the hooks, and every control point
// through one matrix under one notice. Entity is the curve or surface class itself (it holds the
// Cache); what each does differently stays in its own members.
//
// The template adds no data: an entity's layout is that of its record, hooks and list part in this
// order, as when it derived from the three itself.
#pragma once

#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace VUZ {

class CMatrix4;

namespace detail {

// "VUZ::CNURBS_Curve" + suffix ("::Init") as one constant: the frame name of a member the shared
// part holds for the entity, from the entity's declared type name ("class VUZ::CNURBS_Curve").
template <class Entity>
inline constexpr std::string_view kEntityName = [] {
    const std::string_view text = TypeName<Entity>::Get();
    return text.substr(text.find(' ') + 1);
}();

template <class Entity, std::size_t N>
constexpr std::array<char, kEntityName<Entity>.size() + N> EntityMemberName(const char (&suffix)[N])
{
    std::array<char, kEntityName<Entity>.size() + N> name{};
    std::size_t k = 0;
    for (const char c : kEntityName<Entity>)
        name[k++] = c;
    for (const char c : suffix)
        name[k++] = c;
    return name;
}

} // namespace detail

template <class Entity, class Data>
class VUZ_API CNURBS_Entity : public Data, public CRenderCallbacks<Entity>, public CParallelLinkListElement<Entity> {
    using ListPart = CParallelLinkListElement<Entity>;

public:
    CNURBS_Entity(const CNURBS_Entity&) = delete;
    CNURBS_Entity& operator=(const CNURBS_Entity&) = delete;

    CPoint3f GetCenMass() override { return Self().Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Self().Cache.GetMin(); }
    CPoint3f GetMax() override { return Self().Cache.GetMax(); }
    void Render() override { CRenderCallbacks<Entity>::Static(&Self()); }
    void RenderMoving() override { CRenderCallbacks<Entity>::Moving(&Self()); }

protected:
    // Bound for every entity list, on the current layer; joins at JoinList.
    CNURBS_Entity() : Data(), ListPart(&ListPart::m_GlobalListHeader, typename ListPart::DeferLink{}) {}
    // Bound only for the given list (none for null), out of the entity lists, on no layer.
    explicit CNURBS_Entity(CParallelLinkListHeader<Entity>* list)
        : Data(static_cast<void*>(nullptr)), ListPart(list, typename ListPart::DeferLink{})
    {}
    ~CNURBS_Entity() override = default;

    // The entity's first step, framed in its own name: the render type both kinds start with.
    void Init()
    {
        static constexpr auto name = detail::EntityMemberName<Entity>("::Init");
        VUZ_FRAME_BEGIN(name.data())
        this->SetRenderType(RENDER_SOLID);
        VUZ_FRAME_END
    }
    // The entity's last step, framed in its own name: it holds nothing of its own to free.
    void Free()
    {
        static constexpr auto name = detail::EntityMemberName<Entity>("::Free");
        VUZ_FRAME_BEGIN(name.data())
        VUZ_FRAME_END
    }

    // The last step of a constructor: the numbered default name (none for a null format, which
    // takes no number either), then into the list, so that list walkers never meet it half-built.
    void JoinList(const char* nameFormat)
    {
        if (nameFormat)
            this->SetDefaultName(detail::NumberedName(nameFormat, ListPart::GetNextEntityNumber()));
        ListPart::LinkToList();
    }

    // The first count points of the array by m (homogeneous, so weights stay), with one notice
    // from the entity afterwards instead of one per point.
    static void TransformControlPoints(CZPK_Array<CCtrlPoint>& points, int count, const CMatrix4& m)
    {
        CHaltUpdate halt;
        for (int i = 0; i < count; ++i)
            points[i] = points[i] * m;
    }

private:
    Entity& Self() { return static_cast<Entity&>(*this); }
};

} // namespace VUZ

// The class list, render hooks and shared part of one NURBS entity: declared beside the class, so
// that users do not stamp them out again, and stamped out once in the class's own source file.
#define VUZ_EXTERN_NURBS_ENTITY(T, Data)                      \
    VUZ_EXTERN_CLASS_LIST(T);                                 \
    extern template class VUZ_API ::VUZ::CRenderCallbacks<T>; \
    extern template class VUZ_API ::VUZ::CNURBS_Entity<T, Data>
#define VUZ_INSTANTIATE_NURBS_ENTITY(T, Data)  \
    VUZ_INSTANTIATE_CLASS_LIST(T);             \
    template class ::VUZ::CRenderCallbacks<T>; \
    template class ::VUZ::CNURBS_Entity<T, Data>
