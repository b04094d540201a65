// One record per point of a sphere, reached through the points' user pointers and set to 10.
// User pointers do not enter the digest: "Points" checks as the sphere itself.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_UserData.h"

void CPointSet_tests::AddUserData_000()
{
    using namespace pointset_test;
    sSphere points("Points");
    UserDataRecords held;
    AttachUserData(points.Get(), held);
    SetUserDataValues(points.Get(), 10.0);
    Check(points, refs::kAddUserData_000, "AddUserData_000", __LINE__);
    DeleteUserData(points.Get(), held);
}
