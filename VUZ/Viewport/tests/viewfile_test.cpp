/*
 * Writes the current view to files in the test's home directory, loads them back and compares the
 * result bit for bit. SetView builds a distinct view per index and ExpectSameBits compares two of
 * them, while PreviousViews shows how many views an import has pushed on the undo stack. The tests
 * cover the byte layout of a record, several records in one file, a write refused while Control is
 * held, and damaged or cut files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"
#include "testing/message_box.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace viewfile_test {

using namespace VUZ;
using shell_test::App;

namespace {

CViewport_Orientation& View() { return Viewport.GetOrientation(); }

int PreviousViews() { return Viewport.GetState().Get_previous_views().Count(); }

// Comparing bytes is stricter than ==, which would accept 0.0 for -0.0. The matrix takes 16
// doubles and each quaternion 32 bytes.
void ExpectSameBits(const CViewport_Orientation& a, const CViewport_Orientation& b)
{
    EXPECT_EQ(std::memcmp(a.GetRotationMatrix().m, b.GetRotationMatrix().m, sizeof(double) * 16), 0);
    EXPECT_EQ(std::memcmp(a.GetQuaternion().GetArray(), b.GetQuaternion().GetArray(), 32), 0);
    EXPECT_EQ(std::memcmp(a.GetSecondQuaternion().GetArray(), b.GetSecondQuaternion().GetArray(), 32), 0);
    EXPECT_EQ(a.ZoomGetZoom(), b.ZoomGetZoom());
    const CPoint3f p = a.PanGetPan(), q = b.PanGetPan();
    EXPECT_EQ(std::memcmp(&p.x, &q.x, 4), 0);
    EXPECT_EQ(std::memcmp(&p.y, &q.y, 4), 0);
    EXPECT_EQ(std::memcmp(&p.z, &q.z, 4), 0);
}

// Starts from Reset so that rotations do not pile up between calls. Values such as 1/3 have no
// exact binary form, so a detour through rounded text would show; index 3 gives a zoom of about
// 2.223.
void SetView(int i)
{
    View().Reset();
    View().RotateAboutScreenX(0.3f * i);
    View().RotateAboutScreenY(0.1f);
    View().ZoomSetZoom(0.7 * i + 0.123456789);
    View().PanSetPan(CPoint3f(1.1f * i, -2.3f, 1.0f / 3.0f));
}

} // namespace

TEST(ViewFiles, RoundTripBitForBit)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    SetView(3);
    const CViewport_Orientation stored = View();
    View().Export("one.zod", false);
    ASSERT_EQ(app.home.Read("one.zod").size(), 234u);
    const std::string bytes = app.home.Read("one.zod");
    // Nine letters and their terminating zero make up the ten-byte magic, so the zoom starts at
    // byte 10.
    EXPECT_EQ(std::memcmp(bytes.data(), "didedizoz\0", 10), 0);
    EXPECT_EQ(bytes.substr(30, 4), std::string(4, '\0'));
    double zoom;
    std::memcpy(&zoom, bytes.data() + 10, 8);
    EXPECT_EQ(zoom, stored.ZoomGetZoom());
    double m00;
    std::memcpy(&m00, bytes.data() + 34, 8);
    EXPECT_EQ(m00, stored.GetRotationMatrix().m[0][0]);
    double m12;
    // Element [1][2] of a 4 x 4 matrix is number 1 * 4 + 2 = 6, hence byte 154. The 16 doubles
    // from byte 106 end at 234, the size of the record.
    std::memcpy(&m12, bytes.data() + 106 + 8 * 6, 8);
    EXPECT_EQ(m12, stored.GetRotationMatrix().m[1][2]);

    View().Reset();
    const int saved = PreviousViews();
    const int frames = Viewport.GetFrameCount();
    View().Import("one.zod");
    ExpectSameBits(View(), stored);
    EXPECT_EQ(PreviousViews(), saved + 1);
    EXPECT_EQ(Viewport.GetFrameCount(), frames + 1);

    // Writing afresh empties the file first.
    View().Export("one.zod", false);
    EXPECT_EQ(app.home.Read("one.zod").size(), 234u);
}

TEST(ViewFiles, AppendedRecordsLoadInOrder)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CViewport_Orientation views[3];
    for (int i = 0; i < 3; ++i) {
        SetView(i + 1);
        views[i] = View();
        View().Export("many.zod", true);
    }
    ASSERT_EQ(app.home.Read("many.zod").size(), 3u * 234u);
    View().Reset();
    const int saved = PreviousViews();
    View().ScriptedImport("many.zod");
    EXPECT_EQ(Viewport.GetState().get_record_view_count(), 1);
    ExpectSameBits(View(), views[2]);
    // Each record loaded pushes the view it replaces, so the stack now ends with views[0] and
    // views[1], and stepping back returns them in reverse.
    ASSERT_EQ(PreviousViews(), saved + 3);
    View().ZoomPrevious();
    ExpectSameBits(View(), views[1]);
    View().ZoomPrevious();
    ExpectSameBits(View(), views[0]);
}

TEST(ViewFiles, ControlHeldRefusesToWrite)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    app.home.Write("keep.zod", "untouched");
    // The answer is queued beforehand, ready for the message box that Export raises.
    platform::test::PushAnswer("OK");
    ASSERT_TRUE(platform::test::Key(platform::win::VK_CONTROL, true));
    // The key press is only queued until the messages run; after that a negative GetKeyState means
    // the key is down.
    platform::test::RunUntilIdle();
    ASSERT_LT(platform::win::GetKeyState(platform::win::VK_CONTROL), 0);
    View().Export("keep.zod", false);
    platform::test::Key(platform::win::VK_CONTROL, false);
    platform::test::RunUntilIdle();
    EXPECT_EQ(app.home.Read("keep.zod"), "untouched");
    EXPECT_TRUE(vuz_test::OneMessageBox("Note", "Entity manipulation mode not supported."));
}

TEST(ViewFiles, BadAndShortFiles)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    SetView(2);
    const CViewport_Orientation before = View();
    const int saved = PreviousViews();

    app.home.Write("empty.zod", "");
    int lines = app.Lines();
    View().Import("empty.zod");
    View().Import("missing.zod");
    EXPECT_EQ(app.Lines(), lines);

    // Thirty bytes have room for three ten-byte magics, and three warnings are expected.
    app.home.Write("junk.zod", std::string(30, 'x'));
    View().Import("junk.zod");
    ASSERT_EQ(app.Lines(), lines + 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(app.Line(lines + i), "Warning - Invalid view file");
    ExpectSameBits(View(), before);
    EXPECT_EQ(PreviousViews(), saved);

    // A whole record, then the magic of a record cut short: one view loads, nothing warns.
    View().Export("short.zod", false);
    std::string bytes = app.home.Read("short.zod");
    bytes += bytes.substr(0, 60);
    // Bytes 234 to 243 keep a valid magic and the remaining 50 of the 294 are overwritten, so a
    // partial load would visibly change the view.
    std::memset(&bytes[234 + 10], 0x7f, 50); // the cut record's fields must not be loaded
    app.home.Write("short.zod", bytes);
    View().Reset();
    lines = app.Lines();
    View().Import("short.zod");
    EXPECT_EQ(app.Lines(), lines);
    ExpectSameBits(View(), before);
    EXPECT_EQ(PreviousViews(), saved + 1);

    // The zoom loads as stored; the next zoom operation clamps it.
    bytes = app.home.Read("short.zod").substr(0, 234);
    const double big = 1e12;
    std::memcpy(&bytes[10], &big, 8);
    app.home.Write("big.zod", bytes);
    View().Import("big.zod");
    EXPECT_EQ(View().ZoomGetZoom(), 1e12);
    // A factor of 1 leaves the zoom as it is, so the drop from 1e12 to 1e10 comes from the clamp
    // alone.
    View().ZoomFactor(1.0f);
    EXPECT_EQ(View().ZoomGetZoom(), 1e10);
}

} // namespace viewfile_test
