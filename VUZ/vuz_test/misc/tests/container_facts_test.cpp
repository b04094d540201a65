// The facts behind the container, stack, pool and matrix tests, and the exception fixtures: what
// each checked result holds, ending with its digest against the constant the test holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/ThrowException.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"
#include "VUZ/VUZ_Base/Containers/VUZ_SingleObjects.h"
#include "VUZ/vuz_test/misc/Misc_References.h"
#include "VUZ/vuz_test/misc/QueueTest_Words.h"
#include "testing/expect_throw.h"

namespace container_facts {
namespace {

namespace refs = vuz_refs::misc;
using VUZ::CPoint3f;

// Rebuilds the data of several tests step by step and checks the plain values before the digest,
// so a failure shows whether the contents or only the digest changed. Point sets for this are made
// outside the model and owned by the test that asks for them. The exception fixtures run through a
// catching helper that turns a throw into a record of reason and text. One of them depends on the
// working directory, which belongs to the whole process and is therefore put back afterwards.
std::string Digest(const VUZ::sMD5CheckSumValue& v) { return v.ToString().GetString(); }

// The cast gives the null pointer a type and so selects the constructor that takes a list header.
// The caller owns the result; both users put it straight into a unique_ptr.
VUZ::CPointSet* WorkingPoints()
{
    return new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
}

} // namespace
} // namespace container_facts

TEST(ContainerFacts, ArrayOfArraysCopiedIntoTwentySections)
{
    using namespace container_facts;
    VUZ::CZPK_Array<VUZ::CZPK_Array<CPoint3f>> rows;
    rows.CheckSpace(20);
    ASSERT_EQ(rows.Count(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(rows[i].Count(), 0);
        // Sizing the outer array made twenty empty arrays, so each needs its own space before
        // rows[i][j] may be assigned.
        rows[i].CheckSpace(20);
        for (int j = 0; j < 20; ++j)
            rows[i][j] = CPoint3f(float(i), float(j), 0);
    }
    std::unique_ptr<VUZ::CPointSet> points(WorkingPoints());
    points->CheckSpace(20, 20, 1);
    // Here j counts within one section, while get_Pts on the whole set further down counts across
    // all sections.
    for (int s = 0; s < 20; ++s)
        for (int j = 0; j < 20; ++j)
            points->GetSection(s).set_Pts(j, rows[s][j]);
    ASSERT_EQ(points->GetNumSec(), 20);
    EXPECT_EQ(points->GetNumPts(), 400);
    // Twenty points per section put point 13 of section 7 at 7 * 20 + 13 = 153, and its
    // coordinates repeat both numbers. Swapped rows and columns would give (13, 7, 0).
    EXPECT_EQ(points->get_Pts(7 * 20 + 13), CPoint3f(7, 13, 0));
    EXPECT_EQ(Digest(points->Debug.GetCRC()), refs::kArrayTest_002);
}

TEST(ContainerFacts, StackGivesTheSentenceBackFromTheTop)
{
    using namespace container_facts;
    VUZ::CZPK_Stack<VUZ::CZPK_String> stack;
    // The words go in from last to first, so the first word of the sentence ends on top.
    for (int i = 8; i >= 0; --i)
        stack.Push(VUZ::CZPK_String(vuz_queuetest::kWords[i]));
    EXPECT_TRUE(stack.Top() == "The");
    VUZ::CZPK_String sentence;
    while (stack.Count() > 0) {
        sentence += stack.Top() + " ";
        stack.Pop();
    }
    sentence.TrimWhiteSpace_Trailing();
    const std::string text = "The quick brown fox jumps over the lazy dog.";
    // Pins the length that is passed as a plain 44 to the character array below; a changed
    // sentence stops here.
    ASSERT_EQ(text.size(), 44u);
    EXPECT_EQ(std::string(sentence.GetString()), text);
    // The digest covers the 44 characters and no terminator: the queue test's sentence.
    VUZ::CZPK_Array<char> characters(44, text.data());
    EXPECT_EQ(Digest(characters.GetCRC()), Digest(sentence.GetCRC()));
    EXPECT_EQ(Digest(sentence.GetCRC()), refs::kQueueTest_000);
}

TEST(ContainerFacts, PoolChunksCountsAndObjectsInUse)
{
    using namespace container_facts;
    // Chunks of 50 objects: the 300 taken below use up six of them exactly, which is why the first
    // row expects no free object.
    VUZ::CSingleObjects<CPoint3f> pool(50);
    VUZ::CZPK_Array<CPoint3f*> B;
    for (int i = 0; i < 100; ++i) {
        *pool.New() = CPoint3f(1, 1, 1);
        *pool.New() = CPoint3f(1, 1, 1);
        // Only every third object is remembered in B. The other 200 stay in use to the end and are
        // found again through the iterator.
        B.PushBack(pool.New());
        *B.Back() = CPoint3f(2, 2, 2);
    }
    // Free and used add up to the objects created so far: 300, then 400, 500 and 700. Giving back
    // the 101 objects in B moves them from used to free, 399 + 101 = 500, and leaves the total at
    // 700.
    const struct {
        const char* step;
        int free, used;
    } expected[] = {{"300 taken", 0, 300},
                    {"chunk of 100", 99, 301},
                    {"new chunk", 199, 301},
                    {"chunk of 200", 399, 301},
                    {"given back", 500, 200}};
    auto check = [&](int k) {
        EXPECT_EQ(pool.NumFree(), expected[k].free) << expected[k].step;
        EXPECT_EQ(pool.NumUsed(), expected[k].used) << expected[k].step;
    };
    check(0);
    // The new size applies to the next chunk. With nothing free, the following New creates one of
    // 100 and takes one object, leaving 99.
    pool.SetChunkSize(100);
    B.PushBack(pool.New());
    *B.Back() = CPoint3f(2, 2, 2);
    check(1);
    pool.CreateNewChunk();
    check(2);
    // An explicit size counts for this chunk: 199 + 200 = 399 free.
    pool.CreateNewChunk(200);
    check(3);
    while (B.Count() > 0) {
        // The object goes back to the pool before its pointer is dropped from B, since Back is the
        // only access to it here.
        pool.Delete(B.Back());
        B.PopBack(1);
    }
    check(4);

    // Only the (1, 1, 1) objects are still in use: 200 points of one section.
    std::unique_ptr<VUZ::CPointSet> points(WorkingPoints());
    VUZ::CSingleObjects_Iterator<CPoint3f> inUse(&pool);
    // The iterator gives a null pointer after the last object in use, which ends the loop.
    for (CPoint3f* p = inUse.First(); p; p = inUse.Next()) {
        EXPECT_EQ(*p, CPoint3f(1, 1, 1));
        points->Modify.AddPoint(*p, false);
    }
    ASSERT_EQ(points->GetNumPts(), 200);
    EXPECT_EQ(points->GetNumSec(), 1);
    EXPECT_EQ(Digest(points->Debug.GetCRC()), refs::kSingleObjectsTest_000);
    // Comes after the walk because it also drops the 200 objects still in use; pointers into the
    // pool must not be used from here on.
    pool.Reset();
    EXPECT_EQ(pool.NumFree(), 0);
    EXPECT_EQ(pool.NumUsed(), 0);
}

TEST(ContainerFacts, MatrixInverseIsExact)
{
    VUZ::CZPK_Matrix A(3, 3), B(3, 3);
    const double a[3][3] = {{2, 1, 0}, {-2, -1, 1}, {2, 0, -4}};
    // The determinant of a is 2 * 4 - 1 * 6 = 2, so the entries of its inverse are whole numbers
    // or halves. Doubles hold these exactly, which allows comparison without a tolerance.
    const double b[3][3] = {{2, 2, 0.5}, {-3, -4, -1}, {1, 1, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            A[i][j] = a[i][j];
            B[i][j] = b[i][j];
        }
    const VUZ::CZPK_Matrix X(A * B);
    VUZ::CZPK_Matrix Y(A.GetInverted());
    // Copied after GetInverted has run, so the check of Z also fails if that call had altered A.
    VUZ::CZPK_Matrix Z(A);
    Z.Invert();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(X[i][j], i == j ? 1.0 : 0.0) << i << " " << j;
            EXPECT_EQ(Y[i][j], b[i][j]) << i << " " << j;
            EXPECT_EQ(Z[i][j], b[i][j]) << i << " " << j;
        }
}

TEST(ExceptionFixtures, EachDeliversItsReasonWithItsLocation)
{
    const struct {
        void (*fixture)();
        VUZ::EZPKExceptionReason reason;
        const char* text;
        const char* location;
    } cases[] = {
        {&CThrowException::FileNotFoundException, VUZ::ZPK_FILE_NOT_FOUND, "File not found!",
         "CThrowException::FileNotFoundException"},
        {&CThrowException::NullPtrException, VUZ::ZPK_NULL_PARAMETER, "Null parameter assignment!",
         "CThrowException::NullPtrException"},
        {&CThrowException::IndexOutOfBoundsException, VUZ::ZPK_ARRAY_BOUNDS_EXCEEDED, "Array Bounds Exceeded!",
         "CThrowException::IndexOutOfBoundsException"},
        {&CThrowException::ArrayOverRunException, VUZ::ZPK_ACCESS_VIOLATION, "Access Violation!",
         "CThrowException::ArrayOverRunException"},
        {&CThrowException::DivideByZeroException, VUZ::ZPK_DIVISION_BY_ZERO, "Division by zero!",
         "CThrowException::DivideByZeroException"},
    };
    for (const auto& c : cases) {
        const vuz_test::Thrown t = vuz_test::Catch(c.fixture);
        // A fixture that does not throw ends the whole test, because the reason and text checked
        // next would mean nothing.
        ASSERT_TRUE(t.thrown) << c.location;
        EXPECT_EQ(t.reason, c.reason) << c.location;
        EXPECT_TRUE(t.Says(c.text)) << t.text;
        // With start position 0, rfind tests only the beginning of the text: it returns 0 if the
        // location stands there and npos otherwise.
        EXPECT_EQ(t.text.rfind(std::string(c.location) + " IN ", 0), 0u) << t.text; // no namespace in front
    }
}

TEST(ExceptionFixtures, DivisionByZeroWithAndWithoutFaultTranslation)
{
    for (const bool translated : {true, false}) {
        // Starts with a different reason, so a worker that never stored one cannot pass as a
        // division by zero.
        VUZ::EZPKExceptionReason reason = VUZ::ZPK_UNHANDLED;
        bool thrown = false;
        // The setting is made in the same new thread that runs the fixture. The exception has to
        // be caught in there too: one that left the thread function would terminate the program.
        std::thread worker([&] {
            if (translated)
                VUZ::EnableFaultTranslation();
            else
                VUZ::DisableFaultTranslation();
            const vuz_test::Thrown t = vuz_test::Catch(&CThrowException::DivideByZeroException);
            thrown = t.thrown;
            reason = t.reason;
        });
        // The worker writes thrown and reason by reference without a lock, so they may be read
        // only after the join.
        worker.join();
        EXPECT_TRUE(thrown) << translated;
        EXPECT_EQ(reason, VUZ::ZPK_DIVISION_BY_ZERO) << translated;
    }
}

TEST(ExceptionFixtures, FileNotFoundReturnsWhileItsInputExists)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vuz_throw_" + std::to_string(getpid()));
    fs::create_directories(folder / "Inputs");
    // The fixture looks for its input relative to the working directory, so the old one is saved
    // before the switch.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    {
        // The unnamed stream is destroyed at the end of the statement, so the file is written and
        // closed before the fixture looks for it.
        std::ofstream(folder / "Inputs" / "86AF5F5B-E1EF-426f-A5DF-E6CE8F46CE91.asc") << "0 0 0\n";
    }
    EXPECT_FALSE(vuz_test::Catch(&CThrowException::FileNotFoundException).thrown);
    // Only the file goes; folder and working directory stay. The different outcome of the second
    // call therefore comes from the missing file alone.
    fs::remove(folder / "Inputs" / "86AF5F5B-E1EF-426f-A5DF-E6CE8F46CE91.asc");
    EXPECT_EQ(vuz_test::Catch(&CThrowException::FileNotFoundException).reason, VUZ::ZPK_FILE_NOT_FOUND);
    // Leaves the folder before it is deleted, so the process does not stay in a directory that no
    // longer exists.
    fs::current_path(before);
    fs::remove_all(folder);
}
