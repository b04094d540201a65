// The records of the user-data test and its steps on them: one record per point, reached only
// through the points' user pointers.
#pragma once

#include <atomic>

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// The record a point's user pointer refers to; `live` counts the records not yet deleted.
struct sUData {
    double value = 0.0;

    static inline std::atomic<int> live{0};
    sUData() { ++live; }
    sUData(const sUData&) = delete;
    sUData& operator=(const sUData&) = delete;
    ~sUData() { --live; }
};

// The records of one point set, deleted with the holder when a step throws.
struct UserDataRecords {
    VUZ::CZPK_Array<sUData*> records;
    UserDataRecords() = default;
    UserDataRecords(const UserDataRecords&) = delete;
    UserDataRecords& operator=(const UserDataRecords&) = delete;
    ~UserDataRecords()
    {
        for (int i = 0; i < records.Count(); ++i)
            delete records[i];
    }
};

// A new record of value 0 per point, given to the point as its user pointer.
inline void AttachUserData(CPointSet* p, UserDataRecords& held)
{
    const int n = p->GetNumPts();
    for (int i = 0; i < n; ++i) {
        held.records.PushBack(nullptr);
        held.records[i] = new sUData;
    }
    p->CheckSpace(VUZ::PTS_DATA_USR);
    for (int i = 0; i < n; ++i)
        p->set_Usr(i, held.records[i]);
}

// The value of every record, reached through its section's user-pointer array.
inline void SetUserDataValues(CPointSet* p, double value)
{
    for (int i = 0; i < p->GetNumPts(); ++i) {
        int s = 0, l = 0;
        p->GetLocalFromGlobalIndices(i, s, l);
        static_cast<sUData*>(p->GetSection(s).GetUsrArray()[l])->value = value;
    }
}

// Deletes every record through its point's user pointer. The pointers are cleared as well: the
// point set stays in the model and must not point at deleted records.
inline void DeleteUserData(CPointSet* p, UserDataRecords& held)
{
    for (int i = 0; i < p->GetNumPts(); ++i) {
        delete static_cast<sUData*>(p->get_Usr(i));
        p->set_Usr(i, nullptr);
        held.records[i] = nullptr;
    }
}

} // namespace pointset_test
