// The triangulation's derived tables and their rows keep the layout that the libraries linking
// the library were built against, whatever base now holds their members, and stay uncopyable;
// the rows keep their memory step and copy what they hold.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

using namespace VUZ;

namespace {

// The members are protected: a derived probe may name them. The tables are not standard-layout,
// so offsetof is conditionally supported there; gcc gives the offsets of non-virtual bases.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <class Table>
struct Probe : Table {
    static constexpr std::size_t Array() { return offsetof(Probe, m_Array); }
    static constexpr std::size_t Triangulation() { return offsetof(Probe, m_triangulation); }
};
template <class Table>
struct RowsProbe : Probe<Table> {
    static constexpr std::size_t Flag() { return offsetof(RowsProbe, m_bIndexForm); }
};
#pragma GCC diagnostic pop

template <class... Table>
constexpr bool UncopyableTables()
{
    return ((std::is_polymorphic_v<Table> && alignof(Table) == 8 && !std::is_copy_constructible_v<Table> &&
             !std::is_copy_assignable_v<Table> && !std::is_convertible_v<const CTriangulation&, Table> &&
             Probe<Table>::Array() == 8) &&
            ...);
}

// x86-64: virtual table, the 48-byte array, then the flag and the triangulation reference.
static_assert(UncopyableTables<CPtsToPts, CPtsToTris, CTrisCoM, CTrisNms>());
static_assert(sizeof(CPtsToPts) == 72 && RowsProbe<CPtsToPts>::Flag() == 56 && Probe<CPtsToPts>::Triangulation() == 64);
static_assert(sizeof(CPtsToTris) == 72 && RowsProbe<CPtsToTris>::Flag() == 56 &&
              Probe<CPtsToTris>::Triangulation() == 64);
static_assert(sizeof(CTrisCoM) == 64 && Probe<CTrisCoM>::Triangulation() == 56);
static_assert(sizeof(CTrisNms) == 64 && Probe<CTrisNms>::Triangulation() == 56);

template <class... Row>
constexpr bool CopyableRows()
{
    return ((sizeof(Row) == 48 && std::is_polymorphic_v<Row> && std::has_virtual_destructor_v<Row> &&
             std::is_copy_constructible_v<Row> && std::is_copy_assignable_v<Row> &&
             std::is_same_v<decltype(std::declval<Row&>() = std::declval<const Row&>()), Row&>)&&...);
}
static_assert(CopyableRows<CPtsToPts_Element, CPtsToTris_Element>());

template <class Row, class Entry>
void ExpectRowCopiesOwnEntries(Entry* a, Entry* b)
{
    Row row;
    EXPECT_EQ(row.GetMemStep(), 10);
    row.PushBack(a);
    Row copy(row);
    copy[0] = b;
    EXPECT_EQ(row[0], a);
    Row assigned;
    assigned = copy;
    copy.PushBack(a);
    EXPECT_EQ(assigned.Count(), 1);
    EXPECT_EQ(assigned[0], b);
    EXPECT_EQ(row.Count(), 1);
}

} // namespace

TEST(TriangulationTableRows, StepTenAndCopiesOwnTheirEntries)
{
    CPoint3f pts[2];
    CTriangle tris[2];
    ExpectRowCopiesOwnEntries<CPtsToPts_Element>(pts, pts + 1);
    ExpectRowCopiesOwnEntries<CPtsToTris_Element>(tris, tris + 1);
}
