// The element model the core works on: its numbering, path checks, observers and who frees what.
#include "support/core_case.h"

#include <string>
#include <utility>

namespace {

namespace rzf = RuraraZuvoda::Framework;
using zr_test::CodeOf;

TEST(ElementModelNumbering, EveryNamedValueHasItsNumber)
{
    using T = rzf::eElementType;
    const std::pair<T, int> types[] = {
        {T::ePrepStdTooth, 1},
        {T::eWaxPrepOfTooth, 2},
        {T::eAnatomicalPrepOfTooth, 3},
        {T::ePonticOnRidge, 4},
        {T::eWaxPonticOnRidge, 5},
        {T::eAnatomicalPonticOnRidge, 6},
        {T::eCopingOnPrep, 7},
        {T::eWaxCopingOnPrep, 8},
        {T::eAbutmentCoping, 9},
        {T::eOuterSurface, 10},
        {T::eRidgeOrSaddle, 11},
        {T::ePonticTopSurface, 12},
        {T::eConnector, 13},
        {T::eBiteIndex, 14},
        {T::eFullWaxup, 15},
        {T::eZudeElement, 16},
        {T::eFinalBridge, 17},
        {T::eMarginLine, 18},
        {T::eReferenceElement, 24},
        {T::ePartitionSetElement, 25},
        {T::eCustomWaxAbutmentLower, 26},
        {T::eCustomWaxAbutmentUpper, 27},
        {T::eCustomAbutmentBasePrep, 30},
        {T::eCustomAbutmentWaxPrep, 31},
        {T::eCustomAbutmentBase, 32},
        {T::eCustomAbutmentElement, 33},
        {T::eCustomWaxAbutmentPlatform, 34},
        {T::eCustomWaxAbutmentSkirt, 35},
    };
    for (const auto& [type, number] : types)
        EXPECT_EQ(type.ToInt(), number);

    using M = rzf::eMetaDataType;
    EXPECT_EQ(M(M::ePointFlagData).ToInt(), 3);
    EXPECT_EQ(M(M::eInterMainMeshData).ToInt(), 5);
    EXPECT_EQ(M(M::eBaseVertexData).ToInt(), 10);
    EXPECT_EQ(M(M::eAbutmentCoreData).ToInt(), 11);
    const M others[] = {M::eVrtxIndexData,   M::eReentrantData,    M::ePartitionSetData,
                        M::eConStrengthData, M::eInterUnitReducer, M::eMeshNetData};
    for (M kind : others)
        for (int taken : {3, 5, 10, 11})
            EXPECT_NE(kind.ToInt(), taken);

    using X = rzf::eXception;
    const std::pair<X, int> codes[] = {
        {X::eInvalidOperation, 1},
        {X::eInvalidToothNumber, 2},
        {X::eInvalidPtrExp, 3},
        {X::eInvalidElementOperation, 4},
        {X::eInvalidToothOperation, 5},
        {X::eSameMetaDataReInsert, 6},
        {X::eInvalidFramework, 9},
        {X::eLargeFilePath, 11},
        {X::eFileNotFoundInPath, 12},
        {X::eInvalidFilePath, 16},
        {X::eStitchingFailureMarginIntersect, 19},
        {X::eStitchingFailureModelsNotOverlaping, 20},
        {X::eStitchingFailureAlgorithmFailed, 22},
        {X::eCopGenFailureUnknown, 26},
        {X::eCopGenFailureWaxSplit, 27},
        {X::eWaxPontFailureNoSurface, 28},
        {X::eWaxPontFailureMultipleEdges, 29},
        {X::eDecimationFailure, 31},
        {X::eInvalidSituation, 33},
        {X::eSegmentFailureAlgorithmFailed, 35},
        {X::ePartitionSetInvalid, 36},
        {X::eInvalidCollarParams, 37},
        {X::eModelPinIllDefined, 45},
        {X::eOutdatedPonticFolder, 48},
        {X::eToDoFeature, 49},
    };
    for (const auto& [code, number] : codes) {
        EXPECT_EQ(code.ToInt(), number);
        EXPECT_EQ(rzf::CXception(code).GetReason().ToInt(), number);
    }
    EXPECT_EQ(rzf::eCurrentOperation(rzf::eCurrentOperation::eGeneratingPontic).ToInt(),
              rzf::eCurrentOperationValue::eGeneratingPontic);
}

TEST(ElementModelChecks, PathsAreRefusedByWhatIsWrongWithThem)
{
    const std::string longPath(2048, 'a');
    const std::string missing = ::testing::TempDir() + "/no-such-file-here.vuv";
    EXPECT_EQ(CodeOf([] { rzf::CXception::InvalidPathException(nullptr); }), 16);
    EXPECT_EQ(CodeOf([] { rzf::CXception::InvalidPathException(""); }), 16);
    EXPECT_EQ(CodeOf([&] { rzf::CXception::InvalidPathException(longPath.c_str()); }), 11);
    EXPECT_EQ(CodeOf([&] { rzf::CXception::InvalidPathException(missing.c_str()); }), 12);
    EXPECT_EQ(CodeOf([] { rzf::CXception::InvalidPathException(::testing::TempDir().c_str()); }), -1);

    EXPECT_EQ(CodeOf([] { rzf::CXception::NullPtrCheckException(nullptr); }), 3);
    EXPECT_EQ(CodeOf([] { rzf::CXception::ThrowInvalidSituation(true); }), 33);
    EXPECT_EQ(CodeOf([] { rzf::CXception::ThrowInvalidSituation(false); }), -1);
    EXPECT_EQ(CodeOf([] { rzf::CXception::ThrowInvalidOperation(); }), 1);
}

// Counts its orphan calls and its frees.
struct CountingObserver : rzf::IToothObserver {
    CountingObserver(int* orphaned, int* freed) : orphaned(orphaned), freed(freed) {}
    ~CountingObserver() override { ++*freed; }
    void OrphanedObserver() override
    {
        ++*orphaned;
        rzf::IToothObserver::OrphanedObserver();
    }
    int* orphaned;
    int* freed;
};

TEST(ElementModelObservers, AGoingSubjectOrphansEachObserverOnce)
{
    int orphaned = 0, freed = 0;
    {
        auto subject = std::make_unique<rzf::ISubject>();
        for (int i = 0; i < 3; ++i)
            subject->AttachObserver(new CountingObserver(&orphaned, &freed));
        EXPECT_EQ(subject->GetNumOfObservers(), 3);
        EXPECT_NE(subject->GetObserverAt(2), nullptr);
        EXPECT_EQ(subject->GetObserverAt(3), nullptr);
        EXPECT_EQ(subject->GetObserverAt(-1), nullptr);
    }
    EXPECT_EQ(orphaned, 3);
    EXPECT_EQ(freed, 3);

    // Cleared first, then gone: still once each.
    orphaned = freed = 0;
    {
        rzf::ISubject subject;
        subject.AttachObserver(new CountingObserver(&orphaned, &freed));
        subject.ClearAllObservers();
        EXPECT_EQ(subject.GetNumOfObservers(), 0);
    }
    EXPECT_EQ(orphaned, 1);
    EXPECT_EQ(freed, 1);

    rzf::ISubject subject;
    EXPECT_EQ(CodeOf([&] { subject.AttachObserver(nullptr); }), 3);
}

// Meta data of a kind that counts its frees.
struct CountedData : rzf::IMetaData {
    CountedData(rzf::eMetaDataType kind, int* freed) : IMetaData(kind), freed(freed) {}
    ~CountedData() override { ++*freed; }
    void Dispose() override { delete this; }
    int* freed;
};

TEST(ElementModelMetaData, TheElementFreesWhatItHoldsOnce)
{
    int freed = 0;
    const rzf::eMetaDataType kind = rzf::eMetaDataType::eConStrengthData;
    {
        rzf::IElement element(rzf::eElementType::eConnector);
        auto* first = new CountedData(kind, &freed);
        EXPECT_TRUE(element.AttachMetaData(first));
        EXPECT_EQ(element.GetMetaData(kind), first);
        EXPECT_EQ(element.GetMetaData(kind, 1), nullptr);
        EXPECT_EQ(first->GetFirstAttach_(), &element);

        // Replacing a kind disposes of the old object.
        auto* second = new CountedData(kind, &freed);
        element.AttachMetaData(second);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(element.GetNumOfMetaData(), 1);
        EXPECT_EQ(element.GetMetaData(kind), second);

        // An object another element holds is not taken twice.
        rzf::IElement other(rzf::eElementType::eConnector);
        EXPECT_EQ(CodeOf([&] { other.AttachMetaData(second); }), 6);
        EXPECT_EQ(CodeOf([&] { other.AttachMetaData(nullptr); }), 3);

        EXPECT_TRUE(element.ClearMetaData(kind));
        EXPECT_FALSE(element.ClearMetaData(kind));
        EXPECT_EQ(freed, 2);
        element.AttachMetaData(new CountedData(kind, &freed));
        element.AttachMetaData(new CountedData(rzf::eMetaDataType::eReentrantData, &freed));
    }
    EXPECT_EQ(freed, 4);
}

// A jaw curve that counts its disposal.
struct CountedJawCurve : rzf::IJawCurve {
    CountedJawCurve(rzf::IDentalFramework* parent, int* disposed) : IJawCurve(parent), disposed(disposed) {}
    void Dispose() override
    {
        ++*disposed;
        delete this;
    }
    int* disposed;
};

TEST(ElementModelFramework, OneFrameworkBehindEveryViewAndItFreesItsJawCurve)
{
    rzf::testing::CaseBuilder::Reset();
    ASSERT_TRUE(rzf::IFramework::InitFramework(rzf::eDentalFrameworkType::eStandardFramework));
    EXPECT_FALSE(rzf::IFramework::InitFramework(rzf::eDentalFrameworkType::eZUDEFramework));
    rzf::IFramework* f = rzf::IFramework::GetFramework();
    EXPECT_EQ(static_cast<rzf::IFramework*>(rzf::IDentalFramework::GetFramework()), f);
    EXPECT_EQ(static_cast<rzf::IFramework*>(rzf::IZudeFramework::GetFramework()), f);
    EXPECT_EQ(f->GetFrameworkType().ToInt(), 0);

    int disposed = 0;
    f->SetJawCurve(new CountedJawCurve(rzf::IDentalFramework::GetFramework(), &disposed));
    f->SetJawCurve(new CountedJawCurve(rzf::IDentalFramework::GetFramework(), &disposed));
    EXPECT_EQ(disposed, 1);
    rzf::IFramework::ReleaseFramework();
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(rzf::IFramework::GetFramework(), nullptr);
    rzf::IFramework::ReleaseFramework();
}

TEST(ElementModelFramework, TeethAndClassifiers)
{
    rzf::testing::CaseBuilder builder;
    rzf::IFramework& f = builder.Framework();
    EXPECT_FALSE(rzf::ITooth::IsValidToothNum(0));
    EXPECT_TRUE(rzf::ITooth::IsValidToothNum(1));
    EXPECT_TRUE(rzf::ITooth::IsValidToothNum(32));
    EXPECT_FALSE(rzf::ITooth::IsValidToothNum(33));
    EXPECT_EQ(CodeOf([&] { f.AddTooth(rzf::eToothType::ePrepCopingTooth, 33); }), 2);
    rzf::ITooth* t3 = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::ITooth* t4 = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    EXPECT_EQ(CodeOf([&] { f.AddTooth(rzf::eToothType::ePrepCopingTooth, 3); }), 5);
    EXPECT_EQ(f.GetFirstTooth(), t3);
    EXPECT_EQ(t3->GetNextTooth(true), t4);
    EXPECT_EQ(t4->GetNextTooth(true), nullptr);

    for (int v = 0; v <= 36; ++v) {
        rzf::IElement e{rzf::eElementType(v)};
        EXPECT_EQ(rzf::IFramework::IsThisAnyCoping(&e), v >= 7 && v <= 9) << v;
        EXPECT_EQ(rzf::IFramework::IsThisAnyPontic(&e), v >= 4 && v <= 6) << v;
        EXPECT_EQ(rzf::IFramework::IsThisFinal(&e), v == 17) << v;
    }
    rzf::IElement* final = builder.Final();
    EXPECT_FALSE(f.IsThisCustAbutFinalFramework(final));
    builder.Tooth(rzf::eToothType::eCustomAbutmentTooth, 5);
    EXPECT_TRUE(f.IsThisCustAbutFinalFramework(final));
    EXPECT_EQ(f.GetElementByUniqueID(final->GetUniqueID()), final);
}

} // namespace
