// Every member a menu row names has a body that a search for its qualified name finds, and every
// one-step frame names the member it is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/beside_test.h"

namespace members_test {
namespace {

namespace fs = std::filesystem;

struct Source {
    std::string path; // relative to the checkout
    std::string text;
};

std::string Root() { return suite_testing::BesideTest(MEMBERS_SOURCE_ROOT); }

// Reads in binary, so the text holds the file's bytes unchanged. A file that can't be opened gives
// an empty text and no error; the minimum counts in the tests below catch a run that read nothing.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The cast is needed because isalnum is undefined for negative values, which plain char gives for
// bytes above 127 where it is signed.
bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int LineOf(const std::string& text, std::size_t at)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The product sources below the given folders of the checkout, tests left out.
std::vector<Source> ProductSources(const std::vector<std::string>& folders)
{
    std::vector<Source> sources;
    const fs::path root = Root();
    for (const std::string& folder : folders) {
        // A folder that doesn't exist throws here, so a wrong root can't pass for an empty tree.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inl"))
                continue;
            // generic_string gives forward slashes on every platform, which the search for
            // "/tests/" and the lookups by path depend on.
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (rel.find("/tests/") != std::string::npos)
                continue;
            sources.push_back({rel, ReadText(entry.path())});
        }
    }
    // Directory order is unspecified; sorting by path makes failures come out in the same order on
    // each run.
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

// Index past the bracket that closes the one at open, strings, characters and comments skipped.
std::size_t PastClosing(const std::string& s, std::size_t open)
{
    // One depth for all three kinds of bracket, without checking that they match in kind. The
    // index passed in must be that of an opening bracket: "(a[1])" from 0 goes to depth 1, 2, 1, 0
    // and returns 6.
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        // Skips to the matching quote, stepping over escaped characters, so brackets inside a
        // literal don't count. The outer loop then moves past the closing quote.
        if (c == '"' || c == '\'') {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\')
                    ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos)
                return s.size();
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0)
                return i + 1;
        }
    }
    // Never closed: the result is the end of the text rather than npos, so callers can go on using
    // it as an index.
    return s.size();
}

// Moves past white space and // comments to the next code, or to the end of the text. The position
// may therefore equal s.size(), and callers check for that before they read.
std::size_t SkipSpace(const std::string& s, std::size_t i)
{
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos)
                return s.size();
        } else {
            break;
        }
    }
    return i;
}

// A definition of Class::Member with its body: where the body opens (npos for "= default").
struct Definition {
    // Class and member as written, for example "GUI_LineSet::PtsFromLineSet", without the
    // namespace.
    std::string qualified;
    std::string path;
    int line = 0;
    // Index of the opening brace in the text of the source at path. It stays npos for a
    // constructor with an initialiser list as well, so such bodies are not searched for a frame.
    std::size_t body = std::string::npos;
};

// Every "Type Class::Member(...) [const ...] {", ": init", "= default" of the text: a return type
// (or nothing, for constructors and destructors) before it on its line, a body after it.
void CollectDefinitions(const Source& source, std::vector<Definition>* found)
{
    const std::string& s = source.text;
    // Each "::" is a candidate. The name is built outwards from it, and the checks that follow
    // discard uses that are not definitions.
    for (std::size_t at = s.find("::"); at != std::string::npos; at = s.find("::", at + 2)) {
        // Walks left over the class name and then right over the member name, with an optional "~"
        // for destructors.
        std::size_t b = at;
        while (b > 0 && IsWord(s[b - 1]))
            --b;
        std::size_t e = at + 2;
        if (e < s.size() && s[e] == '~')
            ++e;
        while (e < s.size() && IsWord(s[e]))
            ++e;
        // One side is empty, as in "::Name(", so there is no class and member pair.
        if (b == at || e == at + 2)
            continue;
        // A parameter list must come next. This drops types such as "std::string Name(", where a
        // name follows the space instead.
        const std::size_t open = SkipSpace(s, e);
        if (open >= s.size() || s[open] != '(')
            continue;
        // What stands before the name on its line tells a definition from a call: a definition has
        // a return type or nothing there.
        const std::size_t lineStart = s.rfind('\n', b) == std::string::npos ? 0 : s.rfind('\n', b) + 1;
        const std::string prefix = s.substr(lineStart, b - lineStart);
        // Characters that can occur in a return type. "if (A::F(" or "x = A::F(" fails on the "("
        // or the "=".
        const bool typeOnly = std::all_of(prefix.begin(), prefix.end(), [](char c) {
            return IsWord(c) || c == ' ' || c == ':' || c == '<' || c == '>' || c == '*' || c == '&' || c == ',';
        });
        const std::size_t lastSolid = prefix.find_last_not_of(' ');
        // These pass as a type but are not one: a prefix ending in ":" or "," belongs to an
        // initialiser list, an argument list or a longer qualified name. A return statement and
        // the address of a member are ruled out as well.
        if (!typeOnly || (lastSolid != std::string::npos && (prefix[lastSolid] == ':' || prefix[lastSolid] == ',')) ||
            prefix.find("return") != std::string::npos || (b > 0 && s[b - 1] == '&') ||
            (b > 1 && s.compare(b - 2, 2, "::") == 0 && lastSolid == std::string::npos))
            continue;
        // Steps over the parameter list, then over the words that may stand between it and the
        // body. They are tried once each, in this order.
        std::size_t next = SkipSpace(s, PastClosing(s, open));
        for (const char* word : {"const", "noexcept", "override", "final"}) {
            const std::size_t n = std::char_traits<char>::length(word);
            if (s.compare(next, n, word) == 0 && !IsWord(s[next + n]))
                next = SkipSpace(s, next + n);
        }
        Definition d{s.substr(b, e - b), source.path, LineOf(s, b)};
        // A brace means a body here, and its position is kept. A ":" or "= default" still counts
        // as a definition, but without a position. Anything else, such as the ";" after a call, is
        // dropped.
        if (next < s.size() && s[next] == '{')
            d.body = next;
        else if (!(next < s.size() && (s[next] == ':' || s.compare(next, 9, "= default") == 0)))
            continue;
        found->push_back(d);
        at = e;
    }
}

// The text with its // comments blanked (strings kept).
std::string WithoutComments(std::string s)
{
    // Comments are replaced by spaces of the same length, newlines kept, so offsets and lines in
    // the result match the original text.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            // Strings are passed over first, so "//" inside one is not taken for a comment.
            for (++i; i < s.size() && s[i] != '"'; ++i)
                if (s[i] == '\\')
                    ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                s[i++] = ' ';
        }
    }
    return s;
}

// Members defined in their class's body ("void Show() { ... }" inside "class ... CRealEntity ... {"),
// which a search for the member's name finds beside its class.
void CollectInClassDefinitions(const Source& source, std::set<std::string>* found)
{
    // Headers only: the names found here complete the qualified definitions that
    // CollectDefinitions takes from all sources.
    if (source.path.size() < 2 || source.path.compare(source.path.size() - 2, 2, ".h") != 0)
        return;
    const std::string s = WithoutComments(source.text);
    for (std::size_t at = s.find("class "); at != std::string::npos; at = s.find("class ", at + 6)) {
        // "class " at the end of a longer word is not the keyword.
        if (at > 0 && IsWord(s[at - 1]))
            continue;
        // Whichever comes first decides: "{" opens a class body, ";" ends a forward declaration,
        // and "(" means the word stood in something like a template's parameter list.
        const std::size_t open = s.find_first_of("{;(", at);
        if (open == std::string::npos || s[open] != '{')
            continue;
        // The class's name: the last word before a base list or the brace.
        std::string head = s.substr(at + 6, open - at - 6);
        head = head.substr(0, head.find(':') == std::string::npos ? head.size() : head.find(':'));
        std::size_t e = head.find_last_not_of(" \n\tfinal");
        std::size_t b = e;
        while (b != std::string::npos && b > 0 && IsWord(head[b - 1]))
            --b;
        if (e == std::string::npos || b == std::string::npos)
            continue;
        const std::string cls = head.substr(b, e - b + 1);
        const std::size_t close = PastClosing(s, open);
        // Looks at each "(" up to the end of the class that follows directly on a word; that word
        // is the possible member name.
        for (std::size_t i = open + 1; i < close; ++i) {
            if (s[i] != '(' || i == 0 || !IsWord(s[i - 1]))
                continue;
            std::size_t w = i;
            while (w > 0 && IsWord(s[w - 1]))
                --w;
            // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the
            // text.
            const std::size_t lineStart = s.rfind('\n', w) + 1;
            const std::string prefix = s.substr(lineStart, w - lineStart);
            // A member needs a return type in front, so a name with nothing but spaces before it
            // is passed over, constructors included. An "=", a "(" or "return" before the name
            // points to a call.
            if (prefix.find_first_not_of(" ") == std::string::npos || prefix.find('=') != std::string::npos ||
                prefix.find('(') != std::string::npos || prefix.find("return") != std::string::npos)
                continue;
            std::size_t next = SkipSpace(s, PastClosing(s, i));
            if (s.compare(next, 5, "const") == 0)
                next = SkipSpace(s, next + 5);
            // A brace after the parameters, or after "const", makes it a definition; a mere
            // declaration ends in ";" and is not collected.
            if (next < close && s[next] == '{')
                found->insert(cls + "::" + s.substr(w, i - w));
        }
    }
}

struct MenuMember {
    std::string qualified;
    std::string menu;
};

// The members the menu rows name: &Class::Member, and the members of a VUZ_TEST_ROWS(Class, tip, ...) list.
std::vector<MenuMember> MenuMembers(const std::vector<std::string>& menus)
{
    std::vector<MenuMember> members;
    for (const std::string& menu : menus) {
        const std::string s = WithoutComments(ReadText(fs::path(Root()) / menu));
        // Takes the word characters and colons after each "&". Only names with a class in front
        // are kept, so "&&", a reference or the address of a plain variable falls out, as does a
        // template's own "T::".
        for (std::size_t at = s.find('&'); at != std::string::npos; at = s.find('&', at + 1)) {
            std::size_t e = at + 1;
            while (e < s.size() && (IsWord(s[e]) || s[e] == ':'))
                ++e;
            const std::string name = s.substr(at + 1, e - at - 1);
            const std::size_t sep = name.find("::");
            if (sep == std::string::npos || sep == 0 || name.compare(0, sep, "T") == 0 || name.back() == ':')
                continue;
            members.push_back({name, menu});
        }
        for (std::size_t at = s.find("VUZ_TEST_ROWS("); at != std::string::npos;
             at = s.find("VUZ_TEST_ROWS(", at + 1)) {
            // Leaves out the macro's own #define, whose parameters are not members; "#define " is
            // 8 characters long.
            if (at >= 8 && s.compare(at - 8, 8, "#define ") == 0)
                continue;
            // The bracket is at offset 13 of "VUZ_TEST_ROWS(" and the first argument at 14. Since
            // end lies past the closing bracket, the loop stops at i + 1 < end to leave that
            // bracket out.
            const std::size_t end = PastClosing(s, at + 13);
            std::vector<std::string> args;
            std::string arg;
            for (std::size_t i = at + 14; i + 1 < end; ++i) {
                if (s[i] == ',') {
                    args.push_back(arg);
                    arg.clear();
                } else if (!std::isspace(static_cast<unsigned char>(s[i]))) {
                    arg += s[i];
                }
            }
            // The last argument has no comma after it and is added here.
            args.push_back(arg);
            // Arguments 0 and 1 are the class and the tip, so members start at 2: (A, tip, F, G)
            // gives A::F and A::G.
            for (std::size_t k = 2; k < args.size(); ++k)
                members.push_back({args[0] + "::" + args[k], menu});
        }
    }
    return members;
}

const std::vector<std::string> kSourceFolders = {"VUZ", "DUD_UravadADA"};

// The add-in's menu plus each Menu_*.cpp directly in VUZ/Commands, so a new menu file with such a
// name is checked without being listed here.
std::vector<std::string> Menus()
{
    std::vector<std::string> menus = {"DUD_UravadADA/AddinMenu.cpp"};
    for (const auto& entry : fs::directory_iterator(fs::path(Root()) / "VUZ/Commands")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Menu_", 0) == 0 && entry.path().extension() == ".cpp")
            menus.push_back("VUZ/Commands/" + name);
    }
    // A member named in several menus is reported for the first of them, and sorting keeps that
    // choice stable.
    std::sort(menus.begin(), menus.end());
    return menus;
}

// The help pages are declared and defined from their catalogue, the one list of pages: a page a
// menu names must be a row of it.
const char* const kCatalogue = "VUZ/Commands/Help/VUZ_HelpCatalogue.inc";
bool InCatalogue(const std::string& catalogue, const std::string& page)
{
    for (const char* form : {"VUZ_HELP_TEXT(", "VUZ_HELP_HOLD(", "VUZ_HELP_NONE("}) {
        for (std::size_t at = catalogue.find(form); at != std::string::npos; at = catalogue.find(form, at + 1)) {
            // The page is the second argument of a row: the word after the first comma.
            const std::size_t comma = catalogue.find(',', at);
            const std::size_t start = SkipSpace(catalogue, comma + 1);
            std::size_t end = start;
            while (end < catalogue.size() && IsWord(catalogue[end]))
                ++end;
            // The whole word has to match, so a page whose name is merely the start of another's
            // is not found by accident.
            if (catalogue.compare(start, end - start, page) == 0 && end - start == page.size())
                return true;
        }
    }
    return false;
}

// The name the frame opening a body gives, or "" when the body opens no frame of these forms.
std::string FrameNameAtStart(const std::string& s, std::size_t body, const std::string& qualified)
{
    // body is the index of the "{". The frame has to be the first code after it; comments before
    // it are allowed.
    const std::size_t first = SkipSpace(s, body + 1);
    // The text between the next two double quotes.
    const auto literalAfter = [&](std::size_t from) {
        const std::size_t q = s.find('"', from);
        return s.substr(q + 1, s.find('"', q + 1) - q - 1);
    };
    // These forms carry the name as a string literal. It must be their first argument; with
    // anything else there, the form is not matched and the search goes on.
    for (const char* form : {"InFrame<", "InHandlerFrame<", "VUZ_HANDLER_BEGIN(", "VUZ_FRAME_BEGIN("}) {
        const std::size_t n = std::char_traits<char>::length(form);
        if (s.compare(first, n, form) == 0 && s[SkipSpace(s, first + n)] == '"')
            return literalAfter(first + n);
    }
    const std::string cls = qualified.substr(0, qualified.find("::"));
    // These forms give class and member as plain tokens, so the full name is put together here:
    // (A, F) becomes "VUZ::A::F", and (F) alone becomes "VUZ::GUI_Triangulation::F".
    for (const char* form : {"TRIANGULATION_HANDLER_BEGIN(", "VUZ_GUI_HANDLER_BEGIN("}) {
        const std::size_t n = std::char_traits<char>::length(form);
        if (s.compare(first, n, form) != 0)
            continue;
        std::string args(s.substr(first + n, s.find(')', first) - first - n));
        args.erase(std::remove(args.begin(), args.end(), ' '), args.end());
        const std::size_t comma = args.find(',');
        return comma == std::string::npos ? "VUZ::GUI_Triangulation::" + args
                                          : "VUZ::" + args.substr(0, comma) + "::" + args.substr(comma + 1);
    }
    return "";
}

// Members whose frame gives another member's name on purpose, and why.
const std::map<std::string, std::string> kFramesNamedOtherwise = {
    {"CTriangulation_Extract::EdgePointsOrderedChecked",
     "the checked walk reports under the plain walk's name, as its callers' texts read"},
};

// Reads and scans the source tree once for the tests of this fixture, which then only read the
// shared lists.
class MemberSources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sources_ = new std::vector<Source>(ProductSources(kSourceFolders));
        definitions_ = new std::vector<Definition>;
        for (const Source& s : *sources_)
            CollectDefinitions(s, definitions_);
    }
    static void TearDownTestSuite()
    {
        delete sources_;
        delete definitions_;
    }
    // Returns the text the definitions were collected from, unchanged, because their body offsets
    // are valid in that text alone. An unknown path gives a static empty string, so the reference
    // stays valid.
    static const std::string& TextOf(const std::string& path)
    {
        for (const Source& s : *sources_)
            if (s.path == path)
                return s.text;
        static const std::string none;
        return none;
    }

    static std::vector<Source>* sources_;
    static std::vector<Definition>* definitions_;
};

std::vector<Source>* MemberSources::sources_ = nullptr;
std::vector<Definition>* MemberSources::definitions_ = nullptr;

} // namespace

// Gathers the definitions made outside and inside classes into one set, then looks up each name
// from the menus in it. Help pages are the exception and are looked up in their catalogue.
TEST_F(MemberSources, EveryMemberAMenuRowNamesHasAQualifiedBody)
{
    std::set<std::string> defined;
    for (const Definition& d : *definitions_)
        defined.insert(d.qualified);
    for (const Source& source : *sources_)
        CollectInClassDefinitions(source, &defined);
    const std::string catalogue = ReadText(fs::path(Root()) / kCatalogue);
    const std::vector<MenuMember> named = MenuMembers(Menus());
    // Were no menu read, the loop below would have nothing to check and the test would pass; this
    // minimum makes that a failure.
    ASSERT_GT(named.size(), 500u) << "the menu rows were not read";
    std::set<std::string> seen;
    for (const MenuMember& m : named) {
        // Many rows can name the same member, but it is checked and reported once.
        if (!seen.insert(m.qualified).second)
            continue;
        if (m.qualified.rfind("CHelpText::", 0) == 0) {
            // 11 is the length of "CHelpText::", so what remains is the page's own name.
            EXPECT_TRUE(InCatalogue(catalogue, m.qualified.substr(11)))
                << m.menu << " names " << m.qualified << ", a page not in " << kCatalogue;
            continue;
        }
        EXPECT_TRUE(defined.count(m.qualified))
            << m.menu << " names " << m.qualified << ": no source defines it under that name";
    }
}

// A member whose body opens with a frame gives the frame its own name (a twin copied from its
// sibling would carry the sibling's name into every trace and location).
TEST_F(MemberSources, EveryFrameOpeningAHandlerOrAStepNamesItsMember)
{
    int checked = 0;
    for (const Definition& d : *definitions_) {
        // Initialiser lists and "= default" have no recorded body, so there is no place to look
        // for a frame.
        if (d.body == std::string::npos)
            continue;
        const std::string& text = TextOf(d.path);
        const std::string name = FrameNameAtStart(text, d.body, d.qualified);
        // Bodies without a frame of a known form, or with a name outside "VUZ::", are neither
        // checked nor counted.
        if (name.empty() || name.rfind("VUZ::", 0) != 0)
            continue;
        // Counted before the exceptions are taken out, so the total is the number of frames
        // recognised, not of names compared.
        ++checked;
        // Template members name their element types ("VUZ::CZPK_Array<long>::operator []").
        if (name.find('<') != std::string::npos || name.find("operator") != std::string::npos ||
            kFramesNamedOtherwise.count(d.qualified))
            continue;
        EXPECT_EQ(name, "VUZ::" + d.qualified) << d.path << ":" << d.line;
    }
    // Guards against a scan that no longer recognises the frames: without it, finding none would
    // look like success.
    EXPECT_GT(checked, 500);
}

} // namespace members_test
