/*
 * Takes a checksum of a line set, writes it to a container file and compares it with one read
 * back. CoreDump_Compare owns the imported line set for the length of the call and passes it to
 * CompareWith, which gives up early when there is nothing to compare or the counts differ.
 * Otherwise the whole comparison ends in a single worst distance.
 */
#include "VUZ/Entities/LineSet/Debug/LineSet_Debug.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cmath>
#include <memory>

namespace VUZ {

sMD5CheckSumValue CLineSet_Debug::GetCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Debug::GetCRC")
    CMD5CheckSum crc;
    const int n = m_lineSet.GetNumLines();
    for (int i = 0; i < n; ++i) {
        const CLineSegment3f& line = m_lineSet.get_Lines(i);
        const CPoint3f& normal = m_lineSet.get_Normals(i);
        // The order of these nine floats is part of the result. Colours and start and end values
        // stay out, so two line sets that differ only in colour have the same checksum.
        for (const CPoint3f* p : {&line.start, &line.end, &normal}) {
            crc.Append(p->x);
            crc.Append(p->y);
            crc.Append(p->z);
        }
    }
    return crc.CalculateCheckSum();
    VUZ_FRAME_END
}

void CLineSet_Debug::OutputCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Debug::OutputCRC")
    DebugOutCheckSum(GetCRC());
    VUZ_FRAME_END
}

void CLineSet_Debug::CoreDump(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Debug::CoreDump")
    CWMQParser::ExportSingleEnt(fileName, &m_lineSet, CWMQ_Encryption_Key());
    VUZ_FRAME_END
}

void CLineSet_Debug::CoreDump_Compare(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Debug::CoreDump_Compare")
    // The import lists what it reads in the model; it is only needed for the comparison.
    const std::unique_ptr<CLineSet> stored(CWMQParser::ImportSingleLin(fileName));
    CompareWith(stored.get());
    VUZ_FRAME_END
}

void CLineSet_Debug::CompareWith(const CLineSet* stored) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Debug::CompareWith")
    if (!stored) {
        Output.TestOut("No line set found in VUV file.");
        return;
    }
    const int n = m_lineSet.GetNumLines();
    // Lines are paired by index, so equal counts also keep the reads from the stored line set
    // below in range.
    if (stored->GetNumLines() != n) {
        Output.TestOut("Line set number of lines differ.");
        return;
    }
    double worst = 0.0;
    bool unordered = false; // a NaN coordinate: reported as such
    for (int i = 0; i < n; ++i) {
        const CLineSegment3f& a = m_lineSet.get_Lines(i);
        const CLineSegment3f& b = stored->get_Lines(i);
        for (const double d : {PointDistance(a.start, b.start), PointDistance(a.end, b.end)}) {
            // NaN fails every greater-than test and would vanish from the maximum, hence the
            // separate flag.
            if (std::isnan(d))
                unordered = true;
            else if (d > worst)
                worst = d;
        }
    }
    if (unordered)
        worst = std::nan("");
    // NaN compares unequal to 0.0, so an unordered result is printed too; exactly equal end points
    // print nothing.
    if (worst != 0.0)
        Output.TestOut("Line set end points differ - maximum deviation = %.16lf", worst);
    VUZ_FRAME_END
}

} // namespace VUZ
