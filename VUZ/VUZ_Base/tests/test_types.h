// Element types of the container tests, named as the reference texts spell the library's types.
#pragma once

#include <cstdint>

#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

namespace vuz_test {

// A value class with a user-provided assignment (like CPoint3f, whose assignment notifies).
struct Point {
    float x = 0, y = 0, z = 0;
    Point() = default;
    Point(float a, float b, float c) : x(a), y(b), z(c) {}
    Point(const Point&) = default;
    Point& operator=(const Point& o)
    {
        x = o.x;
        y = o.y;
        z = o.z;
        ++assignments;
        return *this;
    }
    bool operator==(const Point& o) const { return x == o.x && y == o.y && z == o.z; }
    static inline int assignments = 0;
};

// A plain record whose constructor sets every 32-bit field to -1 (like sInvalidNeighbour).
struct Neighbour {
    int32_t a = -1;
    int32_t b = -1;
};

// Element types of 4108 and 240 bytes.
struct InfoStruct {
    char data[4108];
};
struct Orientation {
    double data[30];
};

// Counts constructions and destructions.
struct Counted {
    int value = 0;
    Counted() { ++constructed; }
    Counted(const Counted& o) : value(o.value) { ++constructed; }
    Counted& operator=(const Counted& o)
    {
        value = o.value;
        return *this;
    }
    ~Counted() { ++destroyed; }
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void Reset() { constructed = destroyed = 0; }
};

struct Section {
    int id = 0;
};

struct Entity {
    int id = 0;
};

// A type with a virtual table (refused by Import).
struct WithVtable {
    virtual ~WithVtable() = default;
    int v = 0;
};

} // namespace vuz_test

VUZ_DECLARE_TYPE_NAME(vuz_test::Point, "class VUZ::CPoint3f")
VUZ_DECLARE_TYPE_NAME(vuz_test::Neighbour, "struct VUZ::sInvalidNeighbour")
VUZ_DECLARE_TYPE_NAME(vuz_test::InfoStruct, "struct VUZ::CSelectionList::info_struct")
VUZ_DECLARE_TYPE_NAME(vuz_test::Orientation, "class VUZ::CViewport_Orientation")
VUZ_DECLARE_TYPE_NAME(vuz_test::Section, "class VUZ::CPointSet_Section")
VUZ_DECLARE_TYPE_NAME(vuz_test::Entity, "class VUZ::CEntity")
