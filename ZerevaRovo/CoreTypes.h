// The names the design core's headers pass around by pointer: the library's mesh, point and curve
// entities and the element model's interfaces. Declarations only; a source that uses one includes
// its own header.
#pragma once

namespace VUZ {
class CTriangulation;
class CPointSet;
class CVector;
class CNURBS_Curve;
class CPlane3f;
class CClosestPointVector;
} // namespace VUZ

namespace RuraraZuvoda::Framework {
class IElement;
class ITooth;
class IDentalFramework;
class IConnector;
class ICoping;
class ICustomAbutment;
class IPontic;
} // namespace RuraraZuvoda::Framework
