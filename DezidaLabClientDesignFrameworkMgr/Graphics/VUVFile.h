// CWMQFile reads and writes the scan framework manager's VUV files: a 28-byte header, a data
// region and an index of 12-byte entries (type, code, offset) that delimits the objects and points
// at their data blocks. The writer sizes the file exactly, builds it in one buffer and writes it
// with one call; the reader loads the whole file and walks the index, checking that every entry,
// count and payload lies inside the file. Paths are UTF-8.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVObject.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CWMQFile : public CErrorImpl {
public:
    CWMQFile();
    ~CWMQFile() override;

    // Writes nothing to disk when an object cannot be written.
    HRESULT Write(const char* lpszPath, CDynamicArray<CWMQObject*>* pObjects);
    // Empties the array (deleting its objects), then fills it with the objects read, which the
    // caller owns; on failure the array ends empty.
    HRESULT Read(const char* lpszPath, CDynamicArray<CWMQObject*>* pObjects);
    // The same over bytes in memory.
    HRESULT ReadFromBuffer(const unsigned char* pBuffer, uint64_t size, CDynamicArray<CWMQObject*>* pObjects);
};

// Deletes every object of the array and empties it.
DEZIDA_API void DeleteWMQObjects(CDynamicArray<CWMQObject*>& objects);

} // namespace Tavimore::Dezida::Graphics
