// The base of an entity's operation families (Analyse, Create, Modify ... members of the entity):
// a family object is a view of the one entity it is built with, through that entity's support
// reference, its only field. It is never copied or reassigned: the entity builds its families
// from itself, and a copy would be a second view that outlives nothing and saves nothing.
#pragma once

namespace VUZ {

template <class Support>
class CEntity_Family : protected Support {
public:
    using Support::Support;
    CEntity_Family(const CEntity_Family&) = delete;
    CEntity_Family& operator=(const CEntity_Family&) = delete;
};

} // namespace VUZ
