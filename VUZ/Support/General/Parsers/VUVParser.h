// The VUV container facade: the one-entity export and triangulation import used by the debug
// dumps. The container engine and its key store provide the definitions.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CRealEntity;
class CTriangulation;

// A container key: a NUL-terminated text of at most 31 characters in a zero-padded field.
class VUZ_API CWMQ_Encryption_Key {
public:
    // The default key of the key setting.
    CWMQ_Encryption_Key();

    char m_key[32];
};

class VUZ_API CWMQParser {
public:
    // Writes the entity as the only object of a container file under the key.
    static void ExportSingleEnt(const char* file, CRealEntity* entity, CWMQ_Encryption_Key key);
    // The file's first triangulation, owned by the caller and still locked; null when the file
    // cannot be read or holds none.
    static CTriangulation* ImportSingleTri(const char* file);
};

} // namespace VUZ
