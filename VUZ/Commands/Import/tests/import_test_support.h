// Fixture files made by the library's own writers, and waiting for a script to end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "VUZ/Commands/Import/Import.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/IgesParser.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "platform/win/win_test.h"

namespace import_test {

using namespace VUZ;

template <class T>
int CountOf()
{
    detail::EntityAccessGuard lock;
    return CParallelLinkListElement<T>::m_GlobalListHeader.m_count;
}

template <class T>
std::vector<std::string> NamesOf()
{
    std::vector<std::string> names;
    detail::EntityAccessGuard lock;
    for (auto* p = CParallelLinkListElement<T>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        names.emplace_back(p->GetPtr()->GetName().GetString());
    return names;
}

template <class T>
T* FirstOf()
{
    detail::EntityAccessGuard lock;
    auto* p = CParallelLinkListElement<T>::m_GlobalListHeader.m_pFirst;
    return p ? p->GetPtr() : nullptr;
}

inline CPointSet* MakePoints(int n, float z = 0.0f)
{
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(static_cast<float>(i), static_cast<float>(i % 3), z);
    CPointSet* p = new CPointSet(n, pts.data());
    p->Unlock();
    return p;
}

inline CTriangulation* MakeTriangle(float z = 0.0f)
{
    CTriangulation* t = new CTriangulation;
    t->CheckSpace(3, 1);
    t->set_Pts(0, CPoint3f(0, 0, z));
    t->set_Pts(1, CPoint3f(1, 0, z));
    t->set_Pts(2, CPoint3f(0, 1, z));
    for (int i = 0; i < 3; ++i)
        t->get_Tris(0).set_pt(i, &t->get_Pts(i));
    t->Unlock();
    return t;
}

inline void FillCurve(CNURBS_Curve* c)
{
    c->SetNonRational(true);
    c->CheckSpace(4, 3);
    for (int i = 0; i < 4; ++i)
        c->set_CtrlPts(i, CCtrlPoint(i, i * 0.5, 0, 1.0));
}

inline void FillSurface(CNURBS_Surface* s)
{
    s->SetNonRational(true);
    s->CheckSpace(3, 3, 2, 2);
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 3; ++u)
            s->set_CtrlPts(u, v, CCtrlPoint(u, v, 0, 1.0));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a fixture of the extension's kind under path; the entities used are deleted again.
inline void WriteFixture(const std::string& path, const std::string& extension)
{
    const CZPK_String name(path.c_str());
    if (extension == "bin" || extension == "dat" || extension == "txt" || extension == "asc" ||
        extension == "asd" || extension == "cut") {
        CPointSet* p = MakePoints(3);
        CPointSetParser w;
        if (extension == "bin")
            w.WriteBINFile(name, *p, false);
        else if (extension == "asc")
            w.WriteASCFile(name, *p, false);
        else if (extension == "asd")
            w.WriteASDFile(name, *p, false);
        else if (extension == "cut")
            w.WriteCUTFile(name, *p, false);
        else
            w.WriteDATFile(name, *p, false);
        delete p;
    } else if (extension == "tri" || extension == "stl" || extension == "raw") {
        CTriangulation* t = MakeTriangle();
        CTriangulationParser w;
        if (extension == "tri")
            w.WriteBINFile(path.c_str(), *t);
        else if (extension == "stl")
            w.WriteSTLFile(path.c_str(), *t, nullptr);
        else
            w.WriteRAWFile(path.c_str(), *t);
        delete t;
    } else if (extension == "igs") {
        CZPK_ObjectList<CNURBS_Surface> surfaces(1);
        CZPK_ObjectList<CNURBS_Curve> curves(1);
        FillCurve(curves.New());
        CIgesParser().ExportIGS(path.c_str(), surfaces, curves);
    } else if (extension == "vuv") {
        CPointSet* p = MakePoints(4);
        CTriangulation* t = MakeTriangle();
        CWMQParser w;
        w.PushEnts(p);
        w.PushEnts(t);
        w.ExportVUV(path.c_str(), CWMQ_Encryption_Key());
        delete p;
        delete t;
    } else if (extension == "vec") {
        WriteText(path, "0 0 0 0 0 1 2.5\n1 1 1 1 0 0 1\n");
    } else if (extension == "nrb") {
        CZPK_ObjectList<CNURBS_Surface> surfaces(1);
        CZPK_ObjectList<CNURBS_Curve> curves(1);
        FillSurface(surfaces.New());
        FillCurve(curves.New());
        FillCurve(curves.New());
        CNurbsParser().Export(path.c_str(), surfaces, curves);
    } else if (extension == "tra") {
        CZPK_ObjectList<CTransform> list;
        CTransform* a = new CTransform;
        a->Unlock();
        CMatrix4 m;
        a->AddTransform(&m);
        list.Add(a, 2);
        CTransform(static_cast<CParallelLinkListHeader<CTransform>*>(nullptr)).WriteToTraFile(path.c_str(), list);
        delete a;
    }
}

// The session's end for the importers the menu keeps.
inline void EndKeptImporters()
{
    detail::EntityAccessGuard lock;
    while (auto* p = CParallelLinkListElement<CImport>::m_GlobalListHeader.m_pFirst)
        delete p->GetPtr();
}

// Runs the window thread's messages until no script runs and no import object is left.
inline bool WaitForScripts(int expectLive = 0)
{
    for (int i = 0; i < 200000; ++i) {
        if (!vuz_app.IsScriptRunning() && CImport::LiveCount() <= expectLive)
            return true;
        platform::test::RunUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace import_test
