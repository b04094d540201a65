// The IGES engine behind CIgesParser: the queues, the table of directory entries of the file being
// read, the reader's own class lists (outside the model), the parameter scanners and the writers.
//
// The reader walks the Parameter Data records on the file's own conventions: entity k has the
// directory number 2k - 1, records stand in directory order and each starts on a line of its own.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace VUZ {

class CNURBS_Curve;
class CNURBS_Surface;
class CIGES_Type102;
VUZ_EXTERN_CLASS_LIST(CIGES_Type102);

// One directory entry of the file being read.
struct sIGES_EntityRecord {
    int32_t type; // 126 curve (also from a line), 128 surface, 102 composite, 0 anything else
    void* object;
    int32_t uses; // composite constituents that claimed the curve
};

// A composite curve: its constituents, first as directory numbers, after resolution as curves.
class VUZ_API CIGES_Type102 : public CAbstractEntity, public CParallelLinkListElement<CIGES_Type102> {
public:
    CIGES_Type102(CParallelLinkListHeader<CIGES_Type102>* list, int count);
    ~CIGES_Type102() override;
    CIGES_Type102(const CIGES_Type102&) = delete;
    CIGES_Type102& operator=(const CIGES_Type102&) = delete;

    struct Slot {
        int32_t de;          // the constituent's directory number
        CNURBS_Curve* curve; // the curve that stands for it once resolved, else null
    };
    int GetCount() const { return static_cast<int>(m_slots.size()); }
    Slot& GetSlot(int i) { return m_slots[static_cast<std::size_t>(i)]; }
    const Slot& GetSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }

private:
    std::vector<Slot> m_slots;
};

// Record classes of the topology entities, declared with their class lists; the reader makes none.
template <int Type>
class CIGES_DeclaredRecord : public CAbstractEntity, public CParallelLinkListElement<CIGES_DeclaredRecord<Type>> {
public:
    CIGES_DeclaredRecord() : CAbstractEntity(nullptr) {}
};
using CIGES_Type141 = CIGES_DeclaredRecord<141>; // boundary
using CIGES_Type142 = CIGES_DeclaredRecord<142>; // curve on a parametric surface
using CIGES_Type143 = CIGES_DeclaredRecord<143>; // bounded surface
using CIGES_Type144 = CIGES_DeclaredRecord<144>; // trimmed surface
using CIGES_Type186 = CIGES_DeclaredRecord<186>; // manifold solid
using CIGES_Type502 = CIGES_DeclaredRecord<502>; // vertex list
using CIGES_Type504 = CIGES_DeclaredRecord<504>; // edge list
using CIGES_Type508 = CIGES_DeclaredRecord<508>; // loop
using CIGES_Type510 = CIGES_DeclaredRecord<510>; // face
using CIGES_Type514 = CIGES_DeclaredRecord<514>; // shell

class VUZ_API CIgesParser_IMP {
public:
    CIgesParser_IMP();
    ~CIgesParser_IMP();
    CIgesParser_IMP(const CIgesParser_IMP&) = delete;
    CIgesParser_IMP& operator=(const CIgesParser_IMP&) = delete;

    void Init();
    void Free();
    void Reset();

    bool ImportIGS(const char* path);
    bool ExportIGS(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                   const CZPK_ObjectList<CNURBS_Curve>& curves);

    // The Terminate line's count of Directory Entry lines; the file is rewound.
    int GetSummaryInfo();
    // 0 with the first Parameter Data line in the buffer, 1 at the end of the file.
    int move_file_ptr(std::string& line);
    // The next parameter of the record of directory number de; no parameter continues over a line end.
    int NextIntegerParameter(std::string& line, int de);
    float NextRealParameter(std::string& line, int de);

    void ReadType102(std::string& line, int de);
    void ReadType106(std::string& line, int de);
    void ReadType110(std::string& line, int de);
    void ReadType126(std::string& line, int de);
    void ReadType128(std::string& line, int de);
    void SkipEntity(std::string& line, int de);

    CZPK_ObjectList<CNURBS_Curve> m_ImportCurves{1};
    CZPK_ObjectList<CNURBS_Surface> m_ImportSurfaces{1};
    CZPK_ObjectList<CNURBS_Curve> m_ExportCurves{1};
    CZPK_ObjectList<CNURBS_Surface> m_ExportSurfaces{1};

private:
    // One line, a trailing CR dropped; false (and the end flag) at the end. A line that is no IGES
    // line (over 80 columns, or no text) ends reading: said as a warning once an entity was made,
    // as the file's refusal (ZPK_GENERAL "not an IGES file: line N ...") before.
    bool ReadLine(std::string& line);
    std::string ScanParameter(std::string& line, int de, bool real, bool* ended);
    // Refuses (ZPK_GENERAL) a record that claims more values than the rest of the file has characters.
    void CheckValues(int64_t values, int64_t orders) const;
    // A spline the writer could not write back (a zero or endless weight, an endless value) is refused.
    void CheckSpline(const std::vector<double>& knots, const std::vector<double>& weights) const;
    // The next real times the weight; beyond a float it is refused.
    double WeightedValue(std::string& line, int de, double w);
    // One weighted control point (x·w, y·w, z·w) a weight, as the file gives them.
    template <class Point>
    std::vector<Point> WeightedPoints(std::string& line, int de, const std::vector<double>& weights);
    void ReadToRecordEnd(std::string& line, int de);
    sIGES_EntityRecord* RecordOf(int de) const;
    void DestroyReaderLists();

    // Writer: the lines of each record are laid out once, for the directory and the parameter pass.
    void WriteLine(const std::string& text, char section, int sequence);
    void WriteDirectory(int type, int level, int status, int colour, int lines);
    void WriteRecord(const std::vector<std::string>& lines);

    sIGES_EntityRecord* m_pRecords;
    int32_t m_numRecords;
    CParallelLinkListHeader<CNURBS_Curve>* m_pReaderCurves;
    CParallelLinkListHeader<CNURBS_Surface>* m_pReaderSurfaces;
    CParallelLinkListHeader<CIGES_Type102>* m_pComposites;
    std::FILE* m_pInFile;
    std::string m_path;
    int64_t m_fileSize;
    bool m_bEnded;
    int32_t m_iLine = 0;      // lines read of the file being imported
    int32_t m_iPointSets = 0; // point sets it made
    int32_t m_iCursor;
    int32_t m_iParamLine;
    int32_t m_iDirEntry;
    std::FILE* m_pOutFile;
};

} // namespace VUZ
