#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Clipboard.h"
#include "platform/clipboard/clipboard.h"
#include "platform/win/win_event.h"
#include "testing/message_box.h"

using namespace VUZ;
using shell_test::App;
namespace clip = platform::clip;

namespace {

int EntityCount() { return CEntityListAll<CRealEntity>().Size(); }

// Selects exactly the given entities.
void SelectOnly(const std::vector<CRealEntity*>& chosen)
{
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        all[i]->SetSelected(false);
    for (CRealEntity* e : chosen)
        e->SetSelected(true);
}

void DeleteAllEntities()
{
    // No frame of the render thread may be drawing an entity while it is destroyed.
    SectionGuard frame(Viewport.GetViewportLock());
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        delete all[i];
}

void PutBlock(uint32_t format, const void* data, size_t size)
{
    ASSERT_TRUE(clip::OpenClipboard(nullptr));
    clip::EmptyClipboard();
    clip::HGLOBAL block = clip::GlobalAlloc(clip::GMEM_MOVEABLE, size);
    std::memcpy(clip::GlobalLock(block), data, size);
    clip::GlobalUnlock(block);
    clip::SetClipboardData(format, block);
    clip::CloseClipboard();
}

uint32_t VuvFormat() { return clip::RegisterClipboardFormatA(CClipboard::m_vuv_string_id.GetString()); }

int KeyRecords(const CWMQ_Encryption_Key& key)
{
    std::ifstream in(CWMQKeyStore::Global().GetFile());
    const std::string record = CWMQKeyStore::MakeRecord(key);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.rfind(record, 0) == 0 ? 1 : 0;
    return n;
}

struct ClipApp : App {
    ClipApp()
    {
        EXPECT_EQ(Start(), 0);
        DeleteAllEntities();
        PutBlock(clip::CF_TEXT, "", 1);
    }
    ~ClipApp() { DeleteAllEntities(); }
    bool Printed(const std::string& text) const
    {
        for (int i = 0; i < Lines(); ++i)
            if (Line(i) == text)
                return true;
        return false;
    }
    std::vector<CRealEntity*> Make(int n)
    {
        std::vector<CRealEntity*> made;
        for (int i = 0; i < n; ++i) {
            CRealEntity* e = i % 2 ? static_cast<CRealEntity*>(new CTransform) : new CPointSet(2, 1, PTS_DATA_PTS);
            e->Unlock();
            made.push_back(e);
        }
        return made;
    }
};

} // namespace

TEST(Clipboard, CopyAndPasteInOneInstance)
{
    ClipApp app;
    // Nothing selected: the request's help, the clipboard keeps its text.
    PutBlock(clip::CF_TEXT, "keep", 5);
    CClipboard::Copy(false);
    EXPECT_TRUE(app.Printed("This command will copy the selected entity(s)."));
    EXPECT_TRUE(app.Printed(" Min 1 Real Entity => To be copied."));
    EXPECT_FALSE(clip::IsClipboardFormatAvailable(VuvFormat()));
    EXPECT_TRUE(clip::IsClipboardFormatAvailable(clip::CF_TEXT));

    const std::vector<CRealEntity*> copied = app.Make(3);
    SelectOnly(copied);
    CClipboard::Copy(false);
    ASSERT_TRUE(clip::IsClipboardFormatAvailable(VuvFormat()));
    EXPECT_EQ(EntityCount(), 3);
    CClipboard::Paste();
    EXPECT_EQ(EntityCount(), 6);
    CClipboard::Paste();
    EXPECT_EQ(EntityCount(), 9);
    for (CRealEntity* e : copied)
        EXPECT_EQ(e->LockedBy(), nullptr);
    CEntityListAll<CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        EXPECT_EQ(all[i]->LockedBy(), nullptr);

    CWMQ_Encryption_Key key;
    ASSERT_TRUE(key.SetKey(CClipboard::GetClipboardKey().GetString()));
    EXPECT_STREQ(CClipboard::GetClipboardKey().GetString(), "TavimoreClipboardVUV");
    EXPECT_EQ(KeyRecords(key), 1);
}

TEST(Clipboard, CutDestroysOnlyWhenTheClipboardTookIt)
{
    ClipApp app;
    const std::vector<CRealEntity*> made = app.Make(3);
    SelectOnly({made[0], made[1]});

    // Another thread holds the clipboard: the open fails, nothing is destroyed.
    std::atomic<bool> opened{false}, release{false};
    std::thread holder([&] {
        opened = clip::OpenClipboard(nullptr);
        while (!release.load())
            platform::win::Sleep(1);
        clip::CloseClipboard();
    });
    while (!opened.load())
        platform::win::Sleep(1);
    platform::test::ClearMessageBoxLog();
    CClipboard::Cut();
    release = true;
    holder.join();
    const auto boxes = platform::test::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "OpenClipboard() failed");
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_EQ(EntityCount(), 3);

    CClipboard::Cut();
    EXPECT_EQ(EntityCount(), 1);
    CClipboard::Paste();
    EXPECT_EQ(EntityCount(), 3);
}

TEST(Clipboard, TextAndBadBlocks)
{
    ClipApp app;
    Window.GetCommandWindow().ClearHistory_Command();
    PutBlock(clip::CF_TEXT, "typed", 6);
    CClipboard::Paste();
    EXPECT_STREQ(Window.GetCommandWindow().GetInputLine().GetString(), "typed");
    EXPECT_EQ(EntityCount(), 0);

    // n beyond the block: refused, nothing read past its end.
    const unsigned char bad[8] = {100, 0, 0, 0, 'V', 'U', 'V', 0};
    PutBlock(VuvFormat(), bad, sizeof bad);
    CClipboard::Paste();
    EXPECT_TRUE(app.Printed("Warning - Clipboard data is not a valid VUV image"));
    EXPECT_EQ(EntityCount(), 0);

    // An injected failure of the first call: its caption with the system's text.
    platform::test::ClearMessageBoxLog();
    platform::test::FailClipboardCalls(1, 13);
    CClipboard::Paste();
    EXPECT_TRUE(vuz_test::OneMessageBox("RegisterClipboardFormat() failed", "Permission denied"));

    // A count that fits but no container: the reader refuses it and nothing is made.
    const unsigned char junk[8] = {4, 0, 0, 0, 'j', 'u', 'n', 'k'};
    PutBlock(VuvFormat(), junk, sizeof junk);
    CClipboard::Paste();
    EXPECT_EQ(EntityCount(), 0);
}
