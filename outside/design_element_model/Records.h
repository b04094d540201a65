// Stands in for the suite's design element model: the plain records that cross between the model,
// the design core and the bridge. Fields are in the model's order; defaults are the model's
// unset values.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>
#include <string>

namespace RuraraZuvoda::Framework {

// A count and a pointer to that many items; whoever hands it out says who owns the items.
template <class T>
struct PointArray {
    int32_t count = 0;
    T* data = nullptr;
};

// Coping generation parameters, millimetres.
struct sCopingGenParams {
    float CementSpacing = 0.0f;
    float MarginCementSpace = 0.0f;
    float WallThickness = 0.0f;
    float BaseThickness = 0.0f;
    float ContactDistance = 0.0f;
};

// The collar of a margin: start and end index into the margin points (-1 unset), height, width.
struct sCollarZone {
    int32_t StartIndex = -1;
    int32_t EndIndex = -1;
    float Height = 0.5f;
    float Width = 0.5f;
};

// Pontic options: a distance and the library flag.
struct sPonticGenParams {
    float Distance = 0.1f;
    bool UseLibrary = true;
};

struct sHalfSectionNormals {
    VUZ::CPoint3f Dir;
    float TiltAngle = 0.0f;
};

// One radial cross section of a preparation; Pts and Normals are owned by the section set.
struct sHalfSection {
    int32_t NumPts = 0;
    VUZ::CPoint3f* Pts = nullptr;
    int32_t MarginIndex = -1;
    sHalfSectionNormals* Normals = nullptr;
};

// Start and end section of a span; (-1, -1) is undefined.
struct sSectionSpan {
    int32_t Start = -1;
    int32_t End = -1;
};

// Written by the partition set's edit checks: breached 0 or 1; kind 0 first path crosses the
// outline, 1 the second path, 2 a geometric rule broken.
struct sPartitionSetBreachStatus {
    int32_t Breached = 0;
    int32_t Kind = 0;
};

struct sPartitionEdit {
    int32_t EditKind = 0;
    float* Points = nullptr; // x, y, z per point
    int32_t ToothNumber = 0;
    sPartitionSetBreachStatus* Status = nullptr;
};

// One model pin of a ZUDE case: placement, the two measures the core writes, its VUV file.
struct sModelPin {
    float Position[3] = {0.0f, 0.0f, 0.0f};
    float Direction[3] = {0.0f, 0.0f, 1.0f};
    float HoleRadius = 0.0f;
    float JoiningRadius = 0.0f;
    std::string Path;
};

} // namespace RuraraZuvoda::Framework
