#include "outside/design_model/Model.h"

#include <mutex>
#include <utility>

namespace RuraraZuvoda::Model {

namespace {

std::recursive_mutex g_lock;
APILogger::Sink g_sink;
Decimation g_decimation;

} // namespace

void APILogger::Log(const std::string& text)
{
    Sink sink;
    {
        std::lock_guard<std::recursive_mutex> hold(g_lock);
        sink = g_sink;
    }
    if (sink)
        sink(text);
}

APILogger::Sink APILogger::SetSink(Sink sink)
{
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    std::swap(g_sink, sink);
    return sink;
}

CaseSettings Settings::FetchSettingsFromXML(const DezidaFile&)
{
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    return CaseSettings{g_decimation};
}

void Settings::SetDecimation(const Decimation& decimation)
{
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    g_decimation = decimation;
}

} // namespace RuraraZuvoda::Model
