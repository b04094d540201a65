// IGES files: the facade over the engine that reads rational B-spline curves and surfaces, lines,
// copious data and composite curves, and writes curves and surfaces with a colour and a level.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

class CIgesParser_IMP;
class CNURBS_Curve;
class CNURBS_Surface;

class VUZ_API CIgesParser {
public:
    CIgesParser();
    // The entities in the queues are left as they are.
    virtual ~CIgesParser();
    CIgesParser(const CIgesParser&) = delete;
    CIgesParser& operator=(const CIgesParser&) = delete;

    // A new engine: queues emptied without touching their entities, reader lists destroyed.
    void Reset();

    // Appends what the file holds to the import queues; true when it was read to its end.
    bool ImportIGS(const char* path);
    int GetCountImportCrv() const;
    int GetCountImportSrf() const;
    // The first queued model entity (unlocked; the caller takes it over), null when none is left.
    CNURBS_Curve* PopCrv();
    CNURBS_Surface* PopSrf();

    // Writes the given curves and surfaces; false (with a warning) when the file cannot be made.
    bool ExportIGS(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                   const CZPK_ObjectList<CNURBS_Curve>& curves);
    // Writes the pushed entities, then resets the engine.
    bool ExportIGS(const char* path);
    // Borrowed for the next ExportIGS(path); null: ZPK_NULL_PARAMETER, not exactly of the class: ZPK_INVALID_POINTER.
    void PushCrv(CNURBS_Curve* pCrv);
    void PushSrf(CNURBS_Surface* pSrf);

private:
    void Init();
    void Free();

    CIgesParser_IMP* m_pIMP;
};

} // namespace VUZ
