// A helical tool path that machines along a vector: the tool circles the vector's start at a
// fixed radius while advancing along its direction, a fixed distance per turn, optionally lifting
// out every few turns, and returns to the start at the end.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CVector;

class VUZ_API CCutterPath : public CSupportEntity {
public:
    CCutterPath() = default;
    ~CCutterPath() override;

    // The path becomes one section; every point carries the value of its kind of move in the
    // error channel. Lifts are on for 'y' or 'Y'. Refused before the path is touched: a null
    // vector or path ZPK_NULL_PARAMETER; a pitch outside [1e-6, 1e9], or one giving more than 1e9 points,
    // ZPK_PARAMETER_OUT_OF_RANGE "pitch"; lifts on with an interval below 1 ZPK_PARAMETER_OUT_OF_RANGE "lift_interval".
    void CreatePath_machine_by_vector(CVector* vector, double radius, double pitch, double pathValue, char liftFlag,
                                      int32_t liftInterval, double liftValue, double liftHeight, CPointSet* path);
};

} // namespace VUZ
