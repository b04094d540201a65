/*
 * Fingerprints a vector and checks it against one stored in a file. The checksum and the
 * comparison look at the same seven doubles, so name and display settings play no part in either.
 * CoreDump writes a file that CoreDump_Compare can read back, and CompareWith makes the report
 * itself, so it also serves a vector already in memory.
 */
#include "VUZ/Entities/Vectors/Debug/Vector_Debug.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <memory>

namespace VUZ {

sMD5CheckSumValue CVector_Debug::GetCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Debug::GetCRC")
    CMD5CheckSum crc;
    const CPoint3d& o = m_vector.GetOrigin();
    const CPoint3d& d = m_vector.GetDirection();
    // The order is part of the result: feeding the same values in another sequence would change
    // the checksum.
    for (const double v : {o.x, o.y, o.z, d.x, d.y, d.z, m_vector.GetMagnitude()})
        crc.Append(v);
    return crc.CalculateCheckSum();
    VUZ_FRAME_END
}

void CVector_Debug::OutputCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Debug::OutputCRC")
    DebugOutCheckSum(GetCRC());
    VUZ_FRAME_END
}

void CVector_Debug::CoreDump(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Debug::CoreDump")
    CWMQParser::ExportSingleEnt(fileName, &m_vector, CWMQ_Encryption_Key());
    VUZ_FRAME_END
}

void CVector_Debug::CoreDump_Compare(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Debug::CoreDump_Compare")
    // The import lists what it reads in the model; it is only needed for the comparison.
    const std::unique_ptr<CVector> stored(CWMQParser::ImportSingleVec(fileName));
    // A null import is passed on as it is, since CompareWith reports that case; the imported
    // vector is deleted on return.
    CompareWith(stored.get());
    VUZ_FRAME_END
}

namespace {
// Unequal as numbers; a NaN on either side counts as unequal.
bool Differ(double a, double b) { return !(a == b); }
} // namespace

// The three tests are exact, without tolerance, and independent, so one call prints up to three
// lines and stays silent when all values match. Origins (0, 0, 0) and (3, 4, 0) report a deviation
// of 5. 0.0 and -0.0 count as equal here although their bytes differ.
void CVector_Debug::CompareWith(const CVector* stored) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Debug::CompareWith")
    if (!stored) {
        Output.TestOut("No vector found in VUV file.");
        return;
    }
    const CPoint3d& o1 = m_vector.GetOrigin();
    const CPoint3d& o2 = stored->GetOrigin();
    if (Differ(o1.x, o2.x) || Differ(o1.y, o2.y) || Differ(o1.z, o2.z))
        Output.TestOut("Vector origins differ - deviation = %.16lf", (o1 - o2).Mag());
    const CPoint3d& d1 = m_vector.GetDirection();
    const CPoint3d& d2 = stored->GetDirection();
    if (Differ(d1.x, d2.x) || Differ(d1.y, d2.y) || Differ(d1.z, d2.z))
        Output.TestOut("Vector directions differ - angular deviation = %.16lf", CAngle::FromTwoVecs(d1, d2));
    const double m1 = m_vector.GetMagnitude(), m2 = stored->GetMagnitude();
    if (Differ(m1, m2))
        Output.TestOut("Vector magnitudes differ - deviation = %.16lf", m1 > m2 ? m1 - m2 : m2 - m1);
    VUZ_FRAME_END
}

} // namespace VUZ
