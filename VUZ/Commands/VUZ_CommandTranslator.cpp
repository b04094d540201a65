#include "VUZ/Commands/VUZ_CommandTranslator.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <strings.h>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Window.h"

namespace VUZ {

namespace {

std::atomic<CCommandTranslator::Builder> g_builder{nullptr};

// Runs the call, reporting what it throws as the translator does.
template <class F>
void Guarded(F&& call)
{
    try {
        call();
    } catch (const CZPK_Exception& e) {
        Output.Error("%s", e.what());
    } catch (const std::exception& e) {
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("An unknown error has occurred in the operation!");
    }
}

} // namespace

CCommandTranslator::CCommandTranslator()
{
    if (Builder builder = g_builder.load())
        builder(*this);
}

CCommandTranslator::~CCommandTranslator() = default;

void CCommandTranslator::SetStandardMenuBuilder(Builder builder)
{
    g_builder.store(builder);
}

std::string CCommandTranslator::StripCommandText(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p != ' ' && *p != '&' && *p != '.' && *p != '-')
            out += *p;
    return out;
}

int CCommandTranslator::Item(const char* label, int, bool, int, const char*, Function function)
{
    std::string command;
    for (const std::string& popup : m_popups)
        command += popup;
    command += StripCommandText(label);
    m_rows.push_back(Row{function ? command : std::string("null_command"), label ? label : "", function});
    return static_cast<int>(m_rows.size()) - 1;
}

void CCommandTranslator::CreateAdditional(const char* label, const char*, Function function)
{
    Item(label, 1, true, 0, "", function);
}

void CCommandTranslator::StartPopup(const CZPK_String& name)
{
    m_popups.push_back(StripCommandText(name.GetString()));
}

void CCommandTranslator::EndPopup()
{
    if (!m_popups.empty())
        m_popups.pop_back();
}

void CCommandTranslator::Separator(int) {}

int CCommandTranslator::FindCommand(const CZPK_String& name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (strcasecmp(m_rows[i].command.c_str(), name.GetString()) == 0)
            return static_cast<int>(i);
    return -1;
}

const CCommandTranslator::Row& CCommandTranslator::RowAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CCommandTranslator::Execute");
    return m_rows[static_cast<std::size_t>(index)];
}

const char* CCommandTranslator::GetCommandStr(int index) const
{
    return RowAt(index).command.c_str();
}

const char* CCommandTranslator::GetCommandName(int index) const
{
    return RowAt(index).label.c_str();
}

void CCommandTranslator::Execute(int index)
{
    Guarded([&] {
        const Row& row = RowAt(index);
        const bool exit = strcasecmp(row.command.c_str(), "FileExit") == 0;
        if (exit)
            vuz_app.IncrementBusyCount();
        if (row.function)
            Guarded(row.function);
        if (exit)
            vuz_app.DecrementBusyCount();
        if (Viewport.IsRecording() && strcasecmp(row.command.c_str(), "ViewScriptingRecord") != 0 &&
            strcasecmp(row.command.c_str(), "ViewScriptingNewTestScript") != 0) {
            std::string line = row.command;
            while (vuz_app.ArgumentCount() > 0)
                line += " " + std::string(vuz_app.PopArgument().GetString());
            if (std::FILE* f = std::fopen(Info.GetScriptFilename(), "a")) {
                std::fprintf(f, "%s\n", line.c_str());
                std::fclose(f);
            }
        } else {
            while (vuz_app.ArgumentCount() > 0)
                vuz_app.PopArgument();
        }
    });
    Window.GetStatusBar().SetPane1("Ready");
}

} // namespace VUZ
