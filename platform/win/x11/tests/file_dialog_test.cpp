// The browsing file dialog on the desktop, driven with XTest: the folder's list under each type of
// the drop-down, into and out of folders, a refused name said in the dialog, completion, Open on
// Return, Cancel on Escape; and File > Import choosing a file from the list with a double click.
#include "platform/win/x11/tests/app_fixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_file_browser.h"

using namespace VUZ;
namespace fs = std::filesystem;

namespace {

const char* const kFilter = "All known file types|*.stl;*.csf|STL triangles (*.stl)|*.stl|"
                            "Command scripts (*.csf)|*.csf|All files (*.*)|*.*||";

// One triangle, as an ASCII STL file.
void WriteTriangle(const fs::path& p)
{
    std::ofstream(p) << "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                        "endloop\nendfacet\nendsolid t\n";
}

struct Folder {
    fs::path path;
    explicit Folder(const char* name)
        : path(fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path / "scans");
        WriteTriangle(path / "part.stl");
        WriteTriangle(path / "Part2.STL");
        WriteTriangle(path / "scans" / "upper.stl");
        std::ofstream(path / "notes.txt") << "x";
        std::ofstream(path / "job.csf") << "SetSleepInterval 0\n";
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Here() const { return fs::canonical(path).string(); }
};

std::vector<std::string> Names(const px::FileDialogView& v)
{
    std::vector<std::string> out;
    for (const std::string& e : v.entries)
        out.push_back(e.substr(0, e.find('\t')));
    return out;
}

class X11Files : public X11App {
protected:
    // Waits, on the user's thread, until the open dialog shows what the check asks.
    bool Until(const std::function<bool(const px::FileDialogView&)>& check)
    {
        return xs->WaitFor([&] { return check(px::OpenFileDialog()); }, 10000);
    }
    void Press(const px::ScreenItem& item, int clicks = 1) // one or two clicks
    {
        xs->MoveTo(item.x + 20, item.y + item.height / 2);
        if (clicks == 2)
            xs->DoubleClick(1);
        else
            xs->Click(1);
    }
    const px::ScreenItem* Row(const px::FileDialogView& v, const std::string& name)
    {
        static px::ScreenItem found;
        for (const px::ScreenItem& r : v.rows)
            if (r.text == name) {
                found = r;
                return &found;
            }
        return nullptr;
    }
    bool WaitShown(const char* title)
    {
        unsigned long box = 0;
        return xs->WaitFor([&] { return (box = xs->FindClient(title, frame)) != 0 && xs->HasFocus(box); }, 15000) &&
               Until([](const px::FileDialogView& v) { return v.open; });
    }
    // Runs the steps on a thread of the user's while this thread serves the window; the steps end
    // the dialog themselves, or Escape does when one of them fails.
    void AsUser(const std::function<bool()>& steps, const std::function<bool()>& ended)
    {
        std::atomic<bool> ok{true};
        std::thread user([&] {
            ok = steps();
            if (!ok)
                xs->Tap("Escape");
        });
        const bool over = PumpUntil(ended, 30000);
        EXPECT_TRUE(over);
        user.join();
        EXPECT_TRUE(ok.load());
        if (!over) { // the dialog is still open: close it, so that its thread ends and the test fails
            xs->Tap("Escape");
            PumpUntil(ended, 10000);
        }
    }
    // The dialog's answer once the user's steps, taken when it shows, have ended it.
    int Ask(pw::FileDialog& dlg, const char* title, const std::function<bool()>& steps)
    {
        dlg.m_title = title;
        std::atomic<int> result{0};
        std::thread worker([&] { result = dlg.DoModal(); });
        AsUser([&] { return WaitShown(title) && steps(); }, [&] { return result.load() != 0; });
        worker.join();
        return result.load();
    }
};

} // namespace

TEST_F(X11Files, TheOpenDialogBrowsesFiltersRefusesAndCompletes)
{
    const Folder f("vuz_browse");
    pw::FileDialog dlg(true, "stl", nullptr, pw::OFN_ALLOWMULTISELECT, kFilter);
    dlg.m_initialFolder = f.path.string();
    px::FileDialogView first, stl, inside, refused;
    const int result = Ask(dlg, "Import", [&] {
        first = px::OpenFileDialog();
        // "Files of type:" opens its drop-down; the STL entry shows the .stl files alone.
        Press(first.typeBox);
        if (!Until([](const px::FileDialogView& v) { return v.drop.size() == 4; }))
            return false;
        Press(px::OpenFileDialog().drop[1]);
        if (!Until([](const px::FileDialogView& v) { return v.type == "STL triangles (*.stl)"; }))
            return false;
        stl = px::OpenFileDialog();
        // A double click goes into a folder, Backspace back up.
        const px::ScreenItem* scans = Row(stl, "scans/");
        if (scans == nullptr)
            return false;
        Press(*scans, 2);
        if (!Until([&](const px::FileDialogView& v) { return v.folder == f.Here() + "/scans"; }))
            return false;
        inside = px::OpenFileDialog();
        xs->Tap("BackSpace");
        if (!Until([&](const px::FileDialogView& v) { return v.folder == f.Here(); }))
            return false;
        // A name that is not there: the dialog says so and stays.
        xs->Type("missing");
        xs->Tap("Return");
        if (!Until([](const px::FileDialogView& v) { return !v.error.empty(); }))
            return false;
        refused = px::OpenFileDialog();
        // Backspace takes the typed letters off; Tab completes; Return opens.
        for (int i = 0; i < 5; ++i)
            xs->Tap("BackSpace");
        if (!Until([](const px::FileDialogView& v) { return v.name == "mi"; }))
            return false;
        xs->Tap("BackSpace");
        xs->Tap("BackSpace");
        xs->Type("pa");
        xs->Tap("Tab");
        if (!Until([](const px::FileDialogView& v) { return v.name == "part.stl"; }))
            return false;
        xs->Tap("Return");
        return true;
    });

    EXPECT_EQ(first.folder, f.Here());
    EXPECT_EQ(first.type, "All known file types");
    EXPECT_EQ(first.types.front(), "All known file types");
    EXPECT_EQ(Names(first), (std::vector<std::string>{"scans/", "job.csf", "part.stl", "Part2.STL"}));
    EXPECT_EQ(Names(stl), (std::vector<std::string>{"scans/", "part.stl", "Part2.STL"}));
    ASSERT_FALSE(stl.entries.empty());
    const std::string size = pw::FileBrowser::SizeText(fs::file_size(f.path / "part.stl"));
    EXPECT_EQ(stl.entries[1].substr(0, stl.entries[1].rfind('\t')), "part.stl\t" + size) << stl.entries[1];
    EXPECT_EQ(Names(inside), std::vector<std::string>{"upper.stl"});
    EXPECT_EQ(refused.error, "There is no file \"missing\": check the name and the folder.");
    EXPECT_EQ(refused.folder, f.Here());
    EXPECT_EQ(result, pw::IDOK);
    EXPECT_EQ(dlg.GetPathName(), f.Here() + "/part.stl");
    EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Import", frame) == 0; }));
}

TEST_F(X11Files, SaveSaysWhyItStaysAndEscapeCancels)
{
    const Folder f("vuz_save");
    pw::FileDialog dlg(false, "stl", nullptr, 0, kFilter);
    dlg.m_initialFolder = f.path.string();
    px::FileDialogView refused;
    const int result = Ask(dlg, "Export", [&] {
        xs->Type("nowhere/new");
        xs->Tap("Return");
        if (!Until([](const px::FileDialogView& v) { return !v.error.empty(); }))
            return false;
        refused = px::OpenFileDialog();
        xs->Tap("Escape");
        return true;
    });
    EXPECT_EQ(refused.confirm.text, "Save");
    EXPECT_EQ(refused.error, "Cannot save in " + f.Here() + "/nowhere: there is no such folder.");
    EXPECT_EQ(result, pw::IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), "");
}

TEST_F(X11Files, ImportTakesTheFileDoubleClickedInTheList)
{
    const Folder f("vuz_import");
    const fs::path before = fs::current_path();
    fs::current_path(f.path); // the import looks in the current folder
    const int index = vuz_app.FindCommand(CZPK_String("FileImport"));
    ASSERT_GE(index, 0);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        vuz_app.GetMenu()->Execute(index); // on a worker, as the menu runs it
        done = true;
    });
    AsUser(
        [&] {
            if (!WaitShown("Import"))
                return false;
            const px::ScreenItem* part = Row(px::OpenFileDialog(), "Part2.STL");
            if (part == nullptr)
                return false;
            Press(*part, 2);
            return true;
        },
        [&] { return done.load(); });
    worker.join();
    fs::current_path(before);
    CEntityListAll<CTriangulation> meshes;
    ASSERT_EQ(meshes.Size(), 1);
    EXPECT_EQ(meshes[0]->GetNumTris(), 1);
}
