#include "outside/design_model/Files.h"

#include "platform/file/file_write.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace RuraraZuvoda::Model {

namespace fs = std::filesystem;

namespace {

std::recursive_mutex g_lock;
std::string g_optionsFolder;

constexpr const char* kOptionsFileName = "DezidaOptions.xml";

// Writing: numbers in the C locale; 9 significant digits give every float back exactly.
void Put(pugi::xml_node n, const char* name, const std::string& v) { n.append_attribute(name) = v.c_str(); }
void Put(pugi::xml_node n, const char* name, bool v) { n.append_attribute(name) = v ? "true" : "false"; }
void Put(pugi::xml_node n, const char* name, int32_t v) { n.append_attribute(name) = std::to_string(v).c_str(); }
void Put(pugi::xml_node n, const char* name, float v)
{
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 9);
    n.append_attribute(name) = std::string(buffer, r.ptr).c_str();
}

// Reading: a missing or unreadable attribute leaves the field as it is.
void Get(pugi::xml_node n, const char* name, std::string& v)
{
    if (const pugi::xml_attribute a = n.attribute(name))
        v = a.value();
}
void Get(pugi::xml_node n, const char* name, bool& v)
{
    const std::string text = n.attribute(name).value();
    if (text == "true" || text == "1")
        v = true;
    else if (text == "false" || text == "0")
        v = false;
}
template <class T>
void GetNumber(pugi::xml_node n, const char* name, T& v)
{
    const std::string text = n.attribute(name).value();
    T parsed{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty())
        v = parsed;
}
void Get(pugi::xml_node n, const char* name, int32_t& v) { GetNumber(n, name, v); }
void Get(pugi::xml_node n, const char* name, float& v) { GetNumber(n, name, v); }

// Each record's fields, for a writer and a reader alike.
template <class Io>
void MetaFields(Io&& io, MetaMarginLine& r)
{
    io("FilePath", r.FilePath), io("ToothNumber", r.ToothNumber);
}
template <class Io>
void MetaFields(Io&& io, MetaCoping& r)
{
    io("FilePath", r.FilePath), io("ToothNumber", r.ToothNumber);
}
template <class Io>
void MetaFields(Io&& io, MetaPontic& r)
{
    io("FilePath", r.FilePath), io("ToothNumber", r.ToothNumber);
}
template <class Io>
void MetaFields(Io&& io, MetaCustomAbutment& r)
{
    io("FilePath", r.FilePath), io("ToothNumber", r.ToothNumber), io("VertiCalOffset", r.VertiCalOffset),
        io("ReductionLength", r.ReductionLength), io("IsSecMLChangedAfterReduction", r.IsSecMLChangedAfterReduction);
}
template <class Io>
void MetaFields(Io&& io, MetaConnector& r)
{
    io("FilePath", r.FilePath), io("ToothNumberA", r.ToothNumberA), io("ToothNumberB", r.ToothNumberB);
}
template <class Io>
void MetaFields(Io&& io, MetaSurface& r)
{
    io("FilePath", r.FilePath), io("ToothNumber", r.ToothNumber), io("Lock", r.Lock);
}
template <class Io>
void MetaFields(Io&& io, MetaPartitionSet& r)
{
    io("FilePath", r.FilePath);
}
template <class Io>
void MetaFields(Io&& io, MetaZUDE& r)
{
    io("FilePath", r.FilePath);
}

template <class Io>
void CollarFields(Io&& io, CollarMetaData& c)
{
    io("Start", c.Start), io("End", c.End), io("Height", c.Height), io("Width", c.Width);
}

template <class Io>
void OptionsFields(Io&& io, DezidaOptionsFile& o)
{
    io("RedColor", o.RedColor), io("GreenColor", o.GreenColor), io("BlueColor", o.BlueColor),
        io("AutoLocalThickeningValue", o.AutoLocalThickeningValue), io("ExtraThickness", o.ExtraThickness),
        io("BaloonIncludeDistance", o.BaloonIncludeDistance), io("MarginIncludeDistance", o.MarginIncludeDistance),
        io("SmoothDistance", o.SmoothDistance), io("IsDialViewVisible", o.IsDialViewVisible),
        io("VerticalOffsetDistance", o.VerticalOffsetDistance), io("MarginThickness", o.MarginThickness),
        io("ToolCompensationPreference", o.ToolCompensationPreference),
        io("ToolCompensationLength", o.ToolCompensationLength),
        io("NumOfSubDivisionsForCollar", o.NumOfSubDivisionsForCollar);
}

template <class Io>
void SmoothingFields(Io&& io, CollarSmoothingParams& c)
{
    io("IsActive", c.IsActive), io("Iterations", c.Iterations), io("Expansion", c.Expansion),
        io("ExpansionDepth", c.ExpansionDepth);
}

auto Writer(pugi::xml_node n)
{
    return [n](const char* name, const auto& v) { Put(n, name, v); };
}

auto Reader(pugi::xml_node n)
{
    return [n](const char* name, auto& v) { Get(n, name, v); };
}

template <class R>
void WriteList(pugi::xml_node root, const char* list, const char* item, std::vector<R> records)
{
    pugi::xml_node parent = root.append_child(list);
    for (R& r : records) {
        pugi::xml_node n = parent.append_child(item);
        MetaFields(Writer(n), r);
        if constexpr (std::is_same_v<R, MetaMarginLine>)
            CollarFields(Writer(n.append_child("CollarInfo")), r.CollarInfo);
    }
}

template <class R>
std::vector<R> ReadList(pugi::xml_node root, const char* list, const char* item)
{
    std::vector<R> out;
    for (pugi::xml_node n : root.child(list).children(item)) {
        R r;
        MetaFields(Reader(n), r);
        if constexpr (std::is_same_v<R, MetaMarginLine>)
            if (pugi::xml_node c = n.child("CollarInfo"))
                CollarFields(Reader(c), r.CollarInfo);
        out.push_back(std::move(r));
    }
    return out;
}

template <class R>
void WriteSingle(pugi::xml_node root, const char* name, const std::shared_ptr<R>& record)
{
    if (record) {
        R copy = *record;
        MetaFields(Writer(root.append_child(name)), copy);
    }
}

template <class R>
std::shared_ptr<R> ReadSingle(pugi::xml_node root, const char* name)
{
    const pugi::xml_node n = root.child(name);
    if (!n)
        return nullptr;
    auto r = std::make_shared<R>();
    MetaFields(Reader(n), *r);
    return r;
}

std::string TextOf(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return text.str();
}

// Written to a new temporary beside the target (never through a link) and renamed over it, so a
// failed write leaves the old file whole; the error names the cause ("No space left on device").
void WriteWhole(const std::string& path, const std::string& text)
{
    std::string error;
    if (!platform::file::WriteWholeFile(path, text, &error))
        throw std::runtime_error(error);
}

} // namespace

std::string FileReaderWriter::MetaFileText(const MetaFile& record)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("MetaFile");
    WriteList(root, "MarginLines", "MetaMarginLine", record.MarginLines);
    WriteList(root, "Copings", "MetaCoping", record.Copings);
    WriteList(root, "CustomAbutments", "MetaCustomAbutment", record.CustomAbutments);
    WriteList(root, "Pontics", "MetaPontic", record.Pontics);
    WriteList(root, "Connectors", "MetaConnector", record.Connectors);
    WriteList(root, "WaxSurfaces", "MetaSurface", record.WaxSurfaces);
    WriteSingle(root, "PartitionSet", record.PartitionSet);
    WriteSingle(root, "ZUDE", record.ZUDE);
    return TextOf(doc);
}

std::shared_ptr<MetaFile> FileReaderWriter::ParseMetaFile(const std::string& text)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()))
        throw std::runtime_error("the meta file is not XML");
    const pugi::xml_node root = doc.child("MetaFile");
    if (!root)
        throw std::runtime_error("the meta file has no MetaFile element");
    auto record = std::make_shared<MetaFile>();
    record->MarginLines = ReadList<MetaMarginLine>(root, "MarginLines", "MetaMarginLine");
    record->Copings = ReadList<MetaCoping>(root, "Copings", "MetaCoping");
    record->CustomAbutments = ReadList<MetaCustomAbutment>(root, "CustomAbutments", "MetaCustomAbutment");
    record->Pontics = ReadList<MetaPontic>(root, "Pontics", "MetaPontic");
    record->Connectors = ReadList<MetaConnector>(root, "Connectors", "MetaConnector");
    record->WaxSurfaces = ReadList<MetaSurface>(root, "WaxSurfaces", "MetaSurface");
    record->PartitionSet = ReadSingle<MetaPartitionSet>(root, "PartitionSet");
    record->ZUDE = ReadSingle<MetaZUDE>(root, "ZUDE");
    return record;
}

std::shared_ptr<MetaFile> FileReaderWriter::ReadMetaFile(const std::string& path)
{
    if (!Exists(path))
        return nullptr;
    return ParseMetaFile(ReadWhole(path));
}

void FileReaderWriter::WriteMetaFile(const std::string& path, const MetaFile& record)
{
    WriteWhole(path, MetaFileText(record));
}

std::string FileReaderWriter::OptionsFileText(const DezidaOptionsFile& record)
{
    DezidaOptionsFile copy = record;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("DezidaOptions");
    OptionsFields(Writer(root), copy);
    SmoothingFields(Writer(root.append_child("CollarSmoothingParameters")), copy.CollarSmoothingParameters);
    return TextOf(doc);
}

std::shared_ptr<DezidaOptionsFile> FileReaderWriter::ParseDezidaOptionsFile(const std::string& text)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()))
        return nullptr;
    const pugi::xml_node root = doc.child("DezidaOptions");
    if (!root)
        return nullptr;
    auto record = std::make_shared<DezidaOptionsFile>();
    OptionsFields(Reader(root), *record);
    if (pugi::xml_node c = root.child("CollarSmoothingParameters"))
        SmoothingFields(Reader(c), record->CollarSmoothingParameters);
    return record;
}

std::shared_ptr<DezidaOptionsFile> FileReaderWriter::ReadDezidaOptionsFile()
{
    const std::string path = OptionsFilePath();
    if (!Exists(path))
        return nullptr;
    return ParseDezidaOptionsFile(ReadWhole(path));
}

void FileReaderWriter::WriteDezidaOptionsFile(const DezidaOptionsFile& record)
{
    const std::string path = OptionsFilePath();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    WriteWhole(path, OptionsFileText(record));
}

void FileReaderWriter::SetOptionsFolder(const std::string& folder)
{
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    g_optionsFolder = folder;
    if (!g_optionsFolder.empty() && g_optionsFolder.back() != '/')
        g_optionsFolder += '/';
}

std::string FileReaderWriter::OptionsFilePath()
{
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    if (!g_optionsFolder.empty())
        return g_optionsFolder + kOptionsFileName;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.config";
    else
        folder = ".";
    return folder + "/RuraraZuvoda/" + kOptionsFileName;
}

} // namespace RuraraZuvoda::Model
