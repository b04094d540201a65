#include "outside/dezida_errors/ErrorImpl.h"

namespace {

constexpr int32_t kMissingArgument = static_cast<int32_t>(0x80004003u);

const char* Text(const char* s) { return s ? s : ""; }

} // namespace

CErrorImpl::~CErrorImpl() = default;

CErrorImpl& CErrorImpl::operator=(const CErrorImpl& other)
{
    if (this != &other)
        m_entries = other.m_entries;
    return *this;
}

int32_t CErrorImpl::ClearDescription()
{
    m_entries.clear();
    return 0;
}

int32_t CErrorImpl::AppendDescription(const char* message, const char* sourceFile, const char* qualifiedFunction)
{
    m_entries.push_back({Text(message), Text(sourceFile), Text(qualifiedFunction)});
    return 0;
}

int32_t CErrorImpl::AppendDescription(const CErrorImpl& other)
{
    const std::vector<Entry> copy = other.m_entries;
    m_entries.insert(m_entries.end(), copy.begin(), copy.end());
    return 0;
}

int32_t CErrorImpl::AppendDescription(const CErrorImpl* other)
{
    if (!other)
        return kMissingArgument;
    return AppendDescription(*other);
}

int32_t CErrorImpl::AppendDescription(const char* text, std::string& buffer)
{
    if (!text)
        return kMissingArgument;
    buffer += text;
    buffer += '\n';
    return 0;
}

int32_t CErrorImpl::GetDescription(std::string& out) const
{
    out.clear();
    for (const Entry& e : m_entries)
        AppendDescription((e.function + ": " + e.message + " [" + e.source + "]").c_str(), out);
    return 0;
}
