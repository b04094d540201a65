// What an open or save dialog that browses shows and does, apart from how a back-end draws it: the
// folder looked in, its subfolders and the files of the chosen type (name, size, date) sorted,
// the types of the filter, the name typed or taken from the list with its completion, and the
// outcome of Open or Save: a chosen path, or the reason the dialog stays open.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace platform::win {

class FileBrowser {
public:
    struct Entry {
        std::string name;
        bool folder = false;
        uint64_t size = 0;
        std::time_t modified = 0;
    };
    enum class SortKey { Name, Size, Date };
    enum class Outcome { Stays, Chosen };

    // types: the filter's (description, patterns) pairs; none gives one "All files" entry. The
    // folder is made absolute; one that cannot be read still shows, empty, with the reason.
    FileBrowser(bool open, std::vector<std::pair<std::string, std::string>> types, const std::string& folder,
                const std::string& name, const std::string& defaultExtension);

    bool IsOpen() const { return m_open; }
    const std::string& Folder() const { return m_folder; }
    // Subfolders first, then the files of the type, each in the sort's order; no hidden names.
    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::vector<std::pair<std::string, std::string>>& Types() const { return m_types; }
    int Type() const { return m_type; }
    void ChooseType(int index);
    // A second choice of the same key turns the order round.
    void SortBy(SortKey key);
    SortKey Sort() const { return m_sort; }
    bool Descending() const { return m_descending; }

    // The row the list marks (-1: none).
    int Selected() const { return m_selected; }
    // A single click: the row is marked; a file's name goes into the name field.
    void Click(int row);
    // A double click or Return on a row: a folder is entered, a file confirmed.
    Outcome Activate(int row);
    // Into the folder above; false at the root.
    bool Up();
    // Into a subfolder of the one looked in, or any folder by its path.
    bool Enter(const std::string& folder);

    const std::string& Name() const { return m_name; }
    // The typed name; the first row that starts with it is marked.
    void SetName(const std::string& name);
    // Completes the typed name to the longest beginning it shares with the rows that start with it
    // (a single folder gets its "/"); false when no row starts with it.
    bool Complete();

    // Open or Save on the typed name: a folder's name enters it; otherwise the chosen path, or the
    // dialog stays with the reason in Error().
    Outcome Confirm();
    const std::string& Error() const { return m_error; }
    const std::string& Chosen() const { return m_chosen; }

    // How the list shows a size and a date.
    static std::string SizeText(uint64_t bytes);
    static std::string DateText(std::time_t when);
    // Whether the name matches one of the ";"-separated patterns, letters in either case; "*.*"
    // takes every name.
    static bool Matches(const std::string& name, const std::string& patterns);

private:
    void Read();
    void Order();
    std::string PathOf(const std::string& name) const;

    bool m_open;
    std::vector<std::pair<std::string, std::string>> m_types;
    std::string m_folder;
    std::string m_name;
    std::string m_defaultExtension;
    int m_type = 0;
    SortKey m_sort = SortKey::Name;
    bool m_descending = false;
    std::vector<Entry> m_entries;
    int m_selected = -1;
    std::string m_error;
    std::string m_chosen;
};

} // namespace platform::win
