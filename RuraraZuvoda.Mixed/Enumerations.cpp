/*
 * Converts enumeration values to their member names for log labels. Each overload casts its value
 * to 32 bits and hands a small table of pairs to one shared search, which falls back to the
 * number.
 */
#include "RuraraZuvoda.Mixed/Enumerations.h"

#include <initializer_list>
#include <utility>

namespace RuraraZuvoda::Mixed {

namespace {

using Names = std::initializer_list<std::pair<int32_t, const char*>>;

// The list is only a view of a temporary array that lives until the calling expression ends.
// Returning std::string copies the name, so nothing refers to the table afterwards.
std::string Find(int32_t v, Names names)
{
    for (const auto& [value, name] : names)
        if (value == v)
            return name;
    // An unlisted value is not an error: 7 as an ePreDefinedView gives "7".
    return std::to_string(v);
}

} // namespace

std::string NameOf(eISTProcess v)
{
    // Pairs instead of an indexed array allow the negative member -1. A member added to the
    // enumeration needs a pair here too, or labels show its number.
    return Find(static_cast<int32_t>(v), {{-1, "eSTATE_NO_PROCESS"},
                                          {0, "eSTATE_MARGIN_PROCESS"},
                                          {1, "eSTATE_DESIGN_PROCESS"},
                                          {2, "eSTATE_ELEMENT_PROCESS"},
                                          {3, "eSTATE_ZUDE_PROCESS"}});
}

std::string NameOf(ePreDefinedView v)
{
    return Find(static_cast<int32_t>(v), {{0, "eTopView"},
                                          {1, "eBottomView"},
                                          {2, "eFrontView"},
                                          {3, "eBackView"},
                                          {4, "eLeftView"},
                                          {5, "eRightView"},
                                          {6, "eIsometricView"}});
}

std::string NameOf(eChangeSpan v)
{
    return Find(static_cast<int32_t>(v),
                {{0, "eIncreaseSpan"}, {1, "eDecreaseSpan"}, {2, "eMoveToLeft"}, {3, "eMoveToRight"}});
}

std::string NameOf(eGridState v)
{
    return Find(static_cast<int32_t>(v), {{0, "eHidden"}, {1, "eVisibleAtBackground"}, {2, "eVisibleAtForeground"}});
}

std::string NameOf(eNudgeType v) { return Find(static_cast<int32_t>(v), {{0, "eUp"}, {1, "eDown"}}); }

} // namespace RuraraZuvoda::Mixed
